// Every file of the fuzz corpus through the RTF reader: none may crash or
// hang, and what is read writes as RTF that reads back to the same text.

#include "platform/richtext/RichText.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <QTextDocument>

class CorpusTest : public QObject {
    Q_OBJECT

private slots:
    void corpusFile_data()
    {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(RICHTEXT_CORPUS));
        const QStringList files = corpus.entryList(QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString& name : files) QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }

    void corpusFile()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        QTextDocument doc;
        QColor background;
        if (!richtext::ReadRtf(data, doc, &background)) {
            (void)richtext::ReadPlainText(data);
            return;
        }
        QTextDocument again;
        QVERIFY(richtext::ReadRtf(richtext::WriteRtf(doc, background), again));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CorpusTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CorpusTest.moc"

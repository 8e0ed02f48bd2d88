/*
 * Wraps a new instance of the application's current style and changes two of its answers. Combo
 * boxes are told not to use the popup form of their list, and toolbar overflow icons are handed
 * out as deferred icons: the engine holds a function, calls it through Icon() on the first paint,
 * pixmap or size request, and keeps the result.
 */
#include "platform/Style.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include <functional>
#include <utility>

namespace platform {

namespace {

// An icon made by make() when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    // Answered without calling make_, which would undo the delay; an icon that turns out empty
    // therefore still counts as not null.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("platform.deferred"); }
    // The copy takes the function, not the finished icon, so it makes its own when first used.
    QIconEngine* clone() const override { return new DeferredIconEngine(make_); }

private:
    const QIcon& Icon()
    {
        // A separate flag, since make_ may return a null icon and must still not be called again.
        if (!made_) {
            icon_ = make_();
            made_ = true;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
    bool made_ = false;
};

class ApplicationStyle : public QProxyStyle {
public:
    // The proxy takes ownership of its base style, hence a fresh instance by name rather than the
    // application's own object.
    ApplicationStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) { }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap picture, const QStyleOption* option, const QWidget* widget) const override
    {
        const bool overflowButton =
            picture == SP_ToolBarHorizontalExtensionButton || picture == SP_ToolBarVerticalExtensionButton;
        // The icon may outlive the widget; without an option the widget only
        // picks the style, which the icon keeps.
        if (!overflowButton || option) return QProxyStyle::standardIcon(picture, option, widget);
        // The QPointer turns null if the base style is destroyed first; the icon is then empty.
        return QIcon(new DeferredIconEngine([style = QPointer<QStyle>(baseStyle()), picture] {
            return style ? style->standardIcon(picture) : QIcon();
        }));
    }
};

}  // namespace

QStyle* NewApplicationStyle() { return new ApplicationStyle; }

}  // namespace platform

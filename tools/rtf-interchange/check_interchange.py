#!/usr/bin/env python3
"""RTF interchange with LibreOffice Writer, both ways.

1. The sample report as the program saves it opens in LibreOffice with the
   same text, the page background, 宋体 for the Chinese text, and the report's
   colours and bold.
2. LibreOffice saves that file again as RTF; the program reads back the same
   runs (text, bold, colour, font, size) and the background.
3. LibreOffice saves a coloured Chinese document of ours (coloured.html) as
   RTF; the program reads it with its colours and bold.

Usage: tools/rtf-interchange/check_interchange.py [BUILD_DIR]
Needs soffice (Debian: libreoffice-writer-nogui) and the richtext_dump tool,
which it builds in BUILD_DIR (default: build-rtf).
"""
import pathlib
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
BLUE, RED, BACKGROUND = "#0000ff", "#ff0000", "#d0ccc0"
NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, **kw)


def soffice(work, target, source, *options):
    # A profile of its own, so that a running LibreOffice or the user's
    # settings do not get in the way.
    run("soffice", f"-env:UserInstallation=file://{work}/profile", "--headless",
        *options, "--convert-to", target, "--outdir", str(work), str(source))


def dump(tool, rtf):
    """The program's reading: background and runs (paragraph, bold, colour, font, size, text)."""
    lines = run(tool, "dump", str(rtf)).stdout.decode("utf-8").splitlines()
    background = lines[0].split("|", 1)[1]
    runs = [line.split("|", 5) for line in lines[1:]]
    return background, runs


def run_with(runs, text):
    return next((r for r in runs if text in r[5]), None)


def fodt_spans(path):
    """Text of each span of a flat ODF file with its resolved text properties."""
    tree = ET.parse(path)
    props = {}
    for st in tree.iterfind(".//style:style[@style:family='text']", NS):
        tp = st.find("style:text-properties", NS)
        props[st.get(f"{{{NS['style']}}}name")] = {} if tp is None else {
            k.split("}")[1]: v for k, v in tp.attrib.items()}
    spans = []
    for span in tree.iterfind(".//text:span", NS):
        spans.append(("".join(span.itertext()), props.get(span.get(f"{{{NS['text']}}}style-name"), {})))
    page = tree.find(".//style:page-layout-properties[@fo:background-color]", NS)
    background = page.get(f"{{{NS['fo']}}}background-color") if page is not None else None
    return spans, background


def span_with(spans, text):
    return next((p for t, p in spans if text in t), None)


def main():
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build-rtf")
    run("cmake", "--build", str(build), "--target", "richtext_dump")
    tool = str(build / "tests" / "richtext" / "richtext_dump")
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        ours = work / "ours.rtf"
        run(tool, "sample", str(ours))
        our_background, our_runs = dump(tool, ours)

        print("1. our RTF opened in LibreOffice Writer")
        soffice(work, "txt:Text (encoded):UTF8", ours)
        soffice(work, "fodt", ours)
        lo_text = (work / "ours.txt").read_text("utf-8-sig").rstrip("\n").split("\n")
        paragraphs = {}
        for p, _, _, _, _, text in our_runs:
            paragraphs[int(p)] = paragraphs.get(int(p), "") + text
        our_text = "<br>".join(paragraphs[p] for p in sorted(paragraphs)).split("<br>")
        check(lo_text == our_text, "same text")
        spans, page_background = fodt_spans(work / "ours.fodt")
        check(page_background == BACKGROUND, f"page background {BACKGROUND}")
        for text, colour, bold in (("四柱预测法:", BLUE, True), ("【超级大乐透】", RED, False),
                                   ("◎◎", RED, True), ("筛选后的号码：", None, False)):
            p = span_with(spans, text) or {}
            check(p.get("color") == colour, f"{text} colour {colour or 'automatic'}")
            weights = (p.get("font-weight"), p.get("font-weight-asian"))
            check(weights == (("bold", "bold") if bold else (None, None)),
                  f"{text} {'bold' if bold else 'not bold'} (Latin and Chinese)")
            check(p.get("font-name-asian", "").startswith("宋体"), f"{text} Chinese font 宋体")

        print("2. LibreOffice saves it as RTF again; the program reads it")
        resaved_dir = work / "resaved"
        resaved_dir.mkdir()
        soffice(resaved_dir, "rtf:Rich Text Format", ours)
        resaved_background, resaved_runs = dump(tool, resaved_dir / "ours.rtf")
        check(resaved_background == our_background == BACKGROUND, f"background {BACKGROUND}")
        check(resaved_runs == our_runs, "same runs: text, bold, colour, font, size")

        print("3. LibreOffice saves a coloured Chinese document as RTF; the program reads it")
        soffice(work, "rtf:Rich Text Format", HERE / "coloured.html", "--writer")
        _, runs = dump(tool, work / "coloured.rtf")
        for text, colour, bold in (("四柱预测法", BLUE, "b"), ("【超级大乐透】", RED, "-"),
                                   ("前区", "auto", "-"), ("彩票预测", "auto", "-")):
            r = run_with(runs, text)
            seen = "auto" if r is not None and r[2] == "#000000" else r and r[2]  # black is automatic
            check(r is not None and (seen, r[1]) == (colour, bold),
                  f"{text} colour {colour if colour != 'auto' else 'automatic or black'}, "
                  f"{'bold' if bold == 'b' else 'not bold'}")
        check(run_with(runs, "彩票预测")[3] == "宋体", "彩票预测 in 宋体")

    print("all checks passed" if not failures else f"{len(failures)} checks FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

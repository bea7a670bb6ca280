"""Checks the catalogues against the texts the code marks for translation.

    check_catalogues.py SOURCE_DIR CATALOGUE.ts...

Each catalogue is one lupdate has just refreshed from SOURCE_DIR/src, keeping
the entries of texts the code no longer has. Every text marked with CS_TEXT in
the code (found by reading the code itself, so that a mark lupdate cannot read
shows too) must have a finished translation in every catalogue; no catalogue
may keep a text the code no longer has; a translation keeps the placeholders of
its text and, for a caption, its one mnemonic.
"""
import collections
import pathlib
import re
import sys
import xml.etree.ElementTree as ElementTree

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a",
           "b": "\b", "f": "\f", "v": "\v"}


def without_comments(code):
    """The code with every comment blanked (line breaks kept); literals stay."""
    out, i, n = [], 0, len(code)
    while i < n:
        if code.startswith("//", i):
            end = code.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif code.startswith("/*", i):
            end = code.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", code[i:end]))
            i = end
        elif code[i] in "\"'":
            quote, j = code[i], i + 1
            while j < n and code[j] != quote and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            out.append(code[i:j + 1])
            i = j + 1
        else:
            out.append(code[i])
            i += 1
    return "".join(out)


def unescaped(literal):
    def one(match):
        escape = match.group(1)
        if escape[0] in "xuU":
            return chr(int(escape[1:], 16))
        if escape[0] in "01234567":
            return chr(int(escape, 8))
        return ESCAPES[escape]
    return re.sub(r"\\(x[0-9A-Fa-f]+|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[0-7]{1,3}|.)", one, literal)


LITERALS = r'\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)'
MARK = re.compile(r"\bCS_TEXT\s*\(")
CALL = re.compile(LITERALS + "," + LITERALS + r"\)")


def joined(literals):
    return "".join(unescaped(part) for part in re.findall(r'"((?:[^"\\\n]|\\.)*)"', literals))


def marked_texts(source_dir, problems):
    """(context, text) -> the first place that marks it."""
    texts = {}
    for path in sorted((source_dir / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        code = without_comments(path.read_text(encoding="utf-8"))
        for mark in MARK.finditer(code):
            line_start = code.rfind("\n", 0, mark.start()) + 1
            place = f"{path.relative_to(source_dir)}:{code.count(chr(10), 0, mark.start()) + 1}"
            if code[line_start:mark.start()].strip().startswith("#define"):
                continue
            call = CALL.match(code, mark.end())
            if not call:
                problems.append(f"{place}: CS_TEXT takes two string literals, context and text")
                continue
            texts.setdefault((joined(call.group(1)), joined(call.group(2))), place)
    return texts


PLACEHOLDER = re.compile(r"%(?:\d+|[sd])|\{[A-Za-z0-9_]*\}")


def placeholders(text):
    return collections.Counter(PLACEHOLDER.findall(text))


def mnemonics(text):
    return len(re.findall(r"&(?=[^&\s])", text.replace("&&", "")))


def text_of(element):
    """The element's text; lupdate writes a control character as <byte value="xd"/>."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value")
            text += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        text += child.tail or ""
    return text


def check_catalogue(path, marked, problems):
    present = set()
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            element = message.find("translation")
            kind = element.get("type", "") if element is not None else "unfinished"
            translation = text_of(element)
            where = f"{path.name}: {name}: {source!r}"
            present.add((name, source))
            if kind in ("vanished", "obsolete"):
                problems.append(f"{where} is no longer in the code (refresh the catalogue)")
                continue
            if kind == "unfinished" or not translation:
                problems.append(f"{where} has no finished translation")
                continue
            if placeholders(source) != placeholders(translation):
                problems.append(f"{where}: {translation!r} changes the placeholders")
            if mnemonics(source) != mnemonics(translation):
                problems.append(f"{where}: {translation!r} changes the mnemonic")
    for key, place in marked.items():
        if key not in present:
            problems.append(f"{path.name}: {place}: {key[0]}: {key[1]!r} has no finished entry")


def main():
    source_dir = pathlib.Path(sys.argv[1])
    problems = []
    marked = marked_texts(source_dir, problems)
    for catalogue in sys.argv[2:]:
        check_catalogue(pathlib.Path(catalogue), marked, problems)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print(f"{len(marked)} marked texts, translated in {len(sys.argv) - 2} catalogue(s)")


main()

#!/usr/bin/env python3
"""Keeps the game's message catalogues in step with its texts.

Collects every text the game shows -- the "text" of the labels in
assets/scenes and assets/templates, the titles and lines of the house ads in
assets/ads.json, the hint's tips in assets/tips.json, and the literals in src/ (.cpp and .hpp) wrapped in Tr("...") or N_("...")
-- writes them to assets/locale/snarewood.pot, and adds the new ones, with an
empty translation, to every assets/locale/*.po. Existing translations are
kept; texts no longer used are marked obsolete (#~). Run it after adding a
text, then translate the empty msgstr entries.

    python3 tools/update_catalogues.py          # update the files
    python3 tools/update_catalogues.py --check  # exit 1 if a catalogue lacks a text of the .pot

The check holds the catalogues to the .pot, not to the live texts: a text
added since the .pot was last written shows in English (the game falls back
to the msgid) and is only listed, so adding a label never breaks the build.
"""
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOCALE = os.path.join(ROOT, "assets", "locale")
CPP_TEXT = re.compile(r'\b(?:Tr|N_)\("((?:[^"\\]|\\.)*)"\)')


def shown(text):
    # References ("@sign/number") and pure numbers or counters need no translation.
    return isinstance(text, str) and not text.startswith("@") and re.search(r"[A-Za-z]{2}", text)


def scene_texts(node, out):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "text" and shown(value):
                out.append(value)
            else:
                scene_texts(value, out)
    elif isinstance(node, list):
        for item in node:
            scene_texts(item, out)


def collect():
    texts = []
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "scenes", "*.json")) +
                       glob.glob(os.path.join(ROOT, "assets", "templates", "*.json"))):
        with open(path, encoding="utf-8") as f:
            scene_texts(json.load(f), texts)
    ads = os.path.join(ROOT, "assets", "ads.json")
    if os.path.exists(ads):
        with open(ads, encoding="utf-8") as f:
            for card in json.load(f).get("cards", []):
                texts += [card.get("title", "")] + card.get("lines", [])
    tips = os.path.join(ROOT, "assets", "tips.json")
    if os.path.exists(tips):
        with open(tips, encoding="utf-8") as f:
            doc = json.load(f)
        texts.append(doc.get("title", ""))
        texts += list(doc.get("segments", {}).values())
        for sections in doc.get("levels", {}).values():
            texts += [s.get("tip", "") for s in sections]
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "**", "*.[ch]pp"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for m in CPP_TEXT.finditer(f.read()):
                texts.append(m.group(1).encode().decode("unicode_escape"))
    seen, unique = set(), []
    for t in texts:
        if t and t not in seen:
            seen.add(t)
            unique.append(t)
    return unique


def quote(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"')
    parts = s.split("\n")
    if len(parts) == 1:
        return '"%s"' % s
    lines = ['""'] + ['"%s\\n"' % p for p in parts[:-1]] + (['"%s"' % parts[-1]] if parts[-1] else [])
    return "\n".join(lines)


def read_po(path):
    """msgid -> msgstr of a catalogue (the same small subset the game reads)."""
    entries, msgid, msgstr, field = {}, None, None, None
    def finish():
        if msgid is not None and msgstr is not None:
            entries[msgid] = msgstr
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            m = re.match(r'^(msgid|msgstr)\s+(".*")$', line)
            if m:
                if m.group(1) == "msgid":
                    finish()
                    msgid, msgstr, field = json.loads(m.group(2)), None, "id"
                else:
                    msgstr, field = json.loads(m.group(2)), "str"
            elif line.startswith('"'):
                if field == "id":
                    msgid += json.loads(line)
                elif field == "str":
                    msgstr += json.loads(line)
    finish()
    entries.pop("", None)
    return entries


def read_po_ids(path):
    """The msgids of a template, whose msgstr are all empty."""
    ids, msgid, field = [], None, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("#") or not line:
                continue
            m = re.match(r'^(msgid|msgstr)\s+(".*")$', line)
            if m:
                if m.group(1) == "msgid":
                    if msgid:
                        ids.append(msgid)
                    msgid, field = json.loads(m.group(2)), "id"
                else:
                    field = "str"
            elif line.startswith('"') and field == "id":
                msgid += json.loads(line)
    if msgid:
        ids.append(msgid)
    return ids


def write(path, header, texts, translations):
    with open(path, "w", encoding="utf-8") as f:
        f.write(header)
        for t in texts:
            f.write("\nmsgid %s\nmsgstr %s\n" % (quote(t), quote(translations.get(t, ""))))
        for old in sorted(set(translations) - set(texts)):
            f.write("\n#~ msgid %s\n#~ msgstr %s\n" % (quote(old).replace("\n", "\n#~ "),
                                                       quote(translations[old]).replace("\n", "\n#~ ")))


def header(language):
    return ('# Snarewood%s. Kept by tools/update_catalogues.py.\nmsgid ""\nmsgstr ""\n'
            '"Content-Type: text/plain; charset=UTF-8\\n"\n%s' %
            (" texts to translate" if not language else ": " + language,
             '"Language: %s\\n"\n' % language if language else ""))


def main():
    check = "--check" in sys.argv
    texts = collect()
    pot = os.path.join(LOCALE, "snarewood.pot")
    if check:
        known = read_po_ids(pot)
        for t in texts:
            if t not in known:
                print("not in the catalogues yet (shown in English): %r" % t)
        texts = [t for t in texts if t in known] + [t for t in known if t not in texts]
    missing = 0
    for po in sorted(glob.glob(os.path.join(LOCALE, "*.po"))):
        code = os.path.splitext(os.path.basename(po))[0]
        translations = read_po(po)
        lacking = [t for t in texts if not translations.get(t)]
        missing += len(lacking)
        for t in lacking:
            print("%s: no translation for %r" % (os.path.relpath(po, ROOT), t))
        if not check:
            write(po, header(code), texts, translations)
    if not check:
        write(pot, header(""), texts, {})
    return 1 if check and missing else 0


if __name__ == "__main__":
    sys.exit(main())

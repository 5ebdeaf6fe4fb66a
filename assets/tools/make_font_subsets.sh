#!/bin/bash
# Builds the two small fonts the lab bundles for its Chinese captions:
#   assets/fonts/songti-subset.ttf      face "宋体"      -> family "Lab Song"
#   assets/fonts/zhongsong-subset.otf   face "华文中宋"  -> family "Lab Zhongsong"
# Each holds every printable ASCII character plus every non-ASCII character the
# program shows. The characters are collected from the C++ sources (captions,
# window titles, the step hints, the lab notebook's window, table and charts)
# and from a fallback list kept below, so that the script also works before
# those sources exist.
#
# Needs the Debian packages python3-fonttools, fonts-arphic-gbsn00lp and
# fonts-noto-cjk. Run from anywhere: assets/tools/make_font_subsets.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$root/assets/fonts"

SONG_SRC=/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf
ZHONGSONG_SRC=/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc
ARPHIC_COPYRIGHT=/usr/share/doc/fonts-arphic-gbsn00lp/copyright
NOTO_COPYRIGHT=/usr/share/doc/fonts-noto-cjk/copyright

# A Python that has fontTools: Debian's python3-fonttools lives in /usr/bin/python3,
# which a user-installed python3 earlier on PATH may not see.
PY=""
for cand in "${PYTHON:-}" python3 /usr/bin/python3; do
    [ -n "$cand" ] || continue
    if "$cand" -c 'import fontTools' 2>/dev/null; then PY="$cand"; break; fi
done
[ -n "$PY" ] || { echo "error: no python3 with fontTools (apt install python3-fonttools)" >&2; exit 1; }
if command -v pyftsubset >/dev/null 2>&1 && pyftsubset --help >/dev/null 2>&1; then
    SUBSET=(pyftsubset)
else
    SUBSET=("$PY" -m fontTools.subset)   # the same tool, when the pyftsubset wrapper is absent
fi

for f in "$SONG_SRC" "$ZHONGSONG_SRC" "$ARPHIC_COPYRIGHT" "$NOTO_COPYRIGHT"; do
    [ -f "$f" ] || { echo "error: missing $f" >&2; exit 1; }
done

mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Texts the program shows, kept here so that a first run works without the sources.
cat > "$work/fallback.txt" <<'EOF'
光电效应实验 制作人：Mirelda
步骤提示 电压量程 电流倍率 电压调节 校准 调零 注    意
测试仪的电源开关在它的后面。现在打开吗？
装有滤波片的盒子 普朗克常数测试仪 窗口 光电管暗盒 光罩 汞灯 汞灯开关 光阑
对不起！ 您的操作有错误！ 请罩上汞灯光源的窗口罩！ 请装上光阑 提醒您
1.打开汞灯的电源开关 2.打开微电流测试仪的开关 3.调零(注：先拨至调零档) 4.校准(注：先拨至校准档) 5.观察暗电流(先拨至10-7) 6.装上光阑和365型滤色片,   用“电压调节”旋钮将电   压缓慢升高， 并记录电    压及对应的电流数据。 7.依次装上405、436,546和    577型滤色片，重复步骤   (6)，测出其伏安特性。
 8.改变光阑,重复上述步骤.
EOF

# Collect the character set: printable ASCII, the fallback texts, and every
# non-ASCII character in the C++ sources (literal or written as \u / \U escapes).
# The bench draws its texts with these faces alone, so every character of its
# folders (and of the fallback list) must be in them; the notebook's window asks
# the desktop's font first, and needs only its Chinese characters from them.
"$PY" - "$root" "$work/fallback.txt" "$work/unicodes.txt" "$work/chars.txt" "$work/bench.txt" <<'EOF'
import os, re, sys, unicodedata
root, fallback, unicodes_out, chars_out, bench_out = sys.argv[1:6]
chars = {chr(c) for c in range(0x20, 0x7f)}
texts = [open(fallback, encoding="utf-8").read()]
bench_texts = len(texts)
n_files = 0
for sub in ("scene", "tester", "lightpath", "notebook", "app"):
    for d, _, files in os.walk(os.path.join(root, sub)):
        for name in files:
            if name.endswith((".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp")):
                with open(os.path.join(d, name), encoding="utf-8", errors="replace") as f:
                    src = f.read()
                n_files += 1
                texts.append(src)
                texts.extend(chr(int(h, 16)) for h in re.findall(r"\\u([0-9A-Fa-f]{4})", src))
                texts.extend(chr(int(h, 16)) for h in re.findall(r"\\U([0-9A-Fa-f]{8})", src))
    if sub in ("scene", "tester", "lightpath"):
        bench_texts = len(texts)
bench = set()
for i, t in enumerate(texts):
    for ch in t:
        if ord(ch) < 0x80 or ch == "\ufffd":
            continue
        cat = unicodedata.category(ch)
        if cat[0] in "CZ":       # controls, format marks, odd spaces: nothing to draw
            continue
        chars.add(ch)
        if i < bench_texts:
            bench.add(ch)
with open(bench_out, "w", encoding="utf-8") as f:
    f.write("".join(sorted(bench)))
chars = sorted(chars)
with open(unicodes_out, "w") as f:
    f.write(",".join("U+%04X" % ord(c) for c in chars) + "\n")
with open(chars_out, "w", encoding="utf-8") as f:
    f.write("".join(chars))
print("characters: %d (%d non-ASCII), from %d source files" %
      (len(chars), sum(ord(c) >= 0x80 for c in chars), n_files))
EOF

# Index of the Simplified Chinese face inside the Noto Serif CJK collection.
sc_index="$("$PY" - "$ZHONGSONG_SRC" <<'EOF'
import sys
from fontTools.ttLib import TTCollection
for i, font in enumerate(TTCollection(sys.argv[1], lazy=True).fonts):
    if font["name"].getDebugName(1) == "Noto Serif CJK SC":
        print(i)
        break
else:
    sys.exit("no Noto Serif CJK SC face found")
EOF
)"

common=(--unicodes-file="$work/unicodes.txt" --layout-features='*' --name-IDs='*'
        --name-languages='*' --name-legacy --notdef-glyph --notdef-outline
        --recommended-glyphs --no-prune-unicode-ranges --drop-tables+=DSIG)

# Song: TrueType outlines and hinting kept as they are; advance widths are untouched.
"${SUBSET[@]}" "$SONG_SRC" "${common[@]}" --hinting --output-file="$work/song.ttf"
"${SUBSET[@]}" "$ZHONGSONG_SRC" --font-number="$sc_index" "${common[@]}" --output-file="$work/zhongsong.otf"

# Rename the families so the bundled subsets never stand in for a full system font.
"$PY" - "$work/song.ttf" "$out/songti-subset.ttf" "Lab Song" "LabSong" \
        "AR PL SungtiL GB" \
        "$work/zhongsong.otf" "$out/zhongsong-subset.otf" "Lab Zhongsong" "LabZhongsong" \
        "Noto Serif CJK SC Bold" <<'EOF'
import sys, datetime
from fontTools.ttLib import TTFont
args = sys.argv[1:]
today = datetime.date.today().isoformat()
for i in range(0, len(args), 5):
    src, dst, family, psname, origin = args[i:i + 5]
    font = TTFont(src)
    name = font["name"]
    style = name.getDebugName(2) or "Regular"
    full = family if style == "Regular" else "%s %s" % (family, style)
    ps = "%s-%s" % (psname, style.replace(" ", ""))
    new = {1: family, 3: "%s;%s" % (ps, today), 4: full, 6: ps, 16: family, 17: style,
           21: family, 22: style}
    for rec in name.names:
        if rec.nameID in new:
            rec.string = new[rec.nameID]
    # Notice of modification, as the Arphic licence asks of changed copies.
    note = ("Modified %s: subset of %s holding only the characters of the "
            "photoelectric-effect lab; family renamed to %s." % (today, origin, family))
    name.setName(note, 10, 3, 1, 0x409)
    name.setName(note, 10, 1, 0, 0)
    if "CFF " in font:                       # keep the CFF names in line with the name table
        cff = font["CFF "].cff
        cff.fontNames = [ps]
        top = cff.topDictIndex[0]
        for key, val in (("FamilyName", family), ("FullName", full)):
            if hasattr(top, key):
                setattr(top, key, val)
    font.save(dst)
EOF

cp "$ARPHIC_COPYRIGHT" "$out/LICENSE-arphic.txt"
cp "$NOTO_COPYRIGHT" "$out/LICENSE-noto-cjk.txt"

# Check: every character of the bench and every Chinese character has a glyph in
# both subsets (other signs of the notebook's window, such as superscript digits,
# may come from the desktop's font), and in the Song subset ASCII is exactly half
# as wide as a Chinese character.
"$PY" - "$work/chars.txt" "$work/bench.txt" "$out/songti-subset.ttf" "$out/zhongsong-subset.otf" <<'EOF'
import sys
from fontTools.ttLib import TTFont
chars = open(sys.argv[1], encoding="utf-8").read()
bench = set(open(sys.argv[2], encoding="utf-8").read()) | {chr(c) for c in range(0x20, 0x7f)}
def chinese(c):
    o = ord(c)
    return 0x2E80 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF or 0xFF00 <= o <= 0xFFEF
ok = True
for path in sys.argv[3:]:
    font = TTFont(path)
    cmap = font.getBestCmap()
    missing = [c for c in chars if ord(c) not in cmap]
    required = [c for c in missing if c in bench or chinese(c)]
    fam = font["name"].getDebugName(1)
    if required:
        ok = False
        print("FAIL %s: no glyph for %s" % (path, " ".join("%r U+%04X" % (c, ord(c)) for c in required)))
    else:
        print("ok   %s (%s): all %d characters present%s" % (
            path.rsplit("/", 1)[-1], fam, len(chars) - len(missing),
            "; left to the desktop's font: " + "".join(missing) if missing else ""))
song = TTFont(sys.argv[3])
cmap, hmtx = song.getBestCmap(), song["hmtx"]
wide = hmtx[cmap[ord("光")]][0]
for c in "A1 ":
    w = hmtx[cmap[ord(c)]][0]
    if 2 * w != wide:
        ok = False
        print("FAIL songti: advance of %r is %d, not half of %d" % (c, w, wide))
narrow = {hmtx[cmap[c]][0] for c in range(0x20, 0x7f)}
if narrow != {wide // 2}:
    ok = False
    print("FAIL songti: ASCII advances %s, expected only %d" % (sorted(narrow), wide // 2))
else:
    print("ok   songti-subset.ttf: every ASCII advance is %d, half of the %d of 光" % (wide // 2, wide))
sys.exit(0 if ok else 1)
EOF

ls -l "$out/songti-subset.ttf" "$out/zhongsong-subset.otf" | awk '{print $5 " bytes\t" $NF}'

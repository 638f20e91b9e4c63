#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as a desktop would: runs the installed
# program, validates the desktop entry and the MIME types, runs the thumbnail command as a file
# manager does, compares the man page's synopsis with --help, and builds the Debian package and
# checks that it holds every installed file and declares the run-time libraries.
# Usage: install.sh BUILD_DIR. Exits 77 (skipped) when a validator is missing.
set -euo pipefail

build="$1"
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in desktop-file-validate xmllint update-mime-database cpack dpkg-deb python3 pdftotext pdfimages; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; fail=1; fi; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"
exe="$prefix/bin/vellumet"
share="$prefix/share"
check "the program is installed" '[ -x "$exe" ]'
for name in house apartment shapes; do
    sample="$share/vellumet/samples/$name.vdw"
    check "the installed program converts the sample $name" \
        '[ -s "$sample" ] && "$exe" convert "$sample" "$work/$name.png" && [ -s "$work/$name.png" ]'
done
sample="$share/vellumet/samples/house.vdw"
check "the eight textures are installed as pictures" \
    '[ "$(find "$share/vellumet/Textures" -name "*.png" | wc -l)" -eq 8 ] &&
     [ "$(head -c 8 "$share/vellumet/Textures/Brick.png" | od -An -tx1 | tr -d " \n")" = 89504e470d0a1a0a ]'
check "the program names no folder of the build machine" '! grep -q -F "$source_dir" "$exe"'

check "the desktop entry is valid" 'desktop-file-validate "$share/applications/vellumet.desktop"'
check "the MIME types are well-formed XML" 'xmllint --noout "$share/mime/packages/vellumet.xml"'
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/vellumet.xml" "$work/mime/packages/"
# (It notes that a temporary folder is not where desktops look; anything else is a fault.)
check "the MIME database takes the types without a warning" \
    'update-mime-database "$work/mime" >"$work/mime.log" 2>&1 && ! grep -qiE "error|warn|invalid|unknown" "$work/mime.log" &&
     grep -q x-vellumet-drawing "$work/mime/types"'
for size in 16 32 48 256; do
    check "the ${size}-pixel icon" '[ -s "$share/icons/hicolor/${size}x${size}/apps/vellumet.png" ]'
done
check "the scalable icon" '[ -s "$share/icons/hicolor/scalable/apps/vellumet.svg" ]'
check "the man page" '[ -s "$share/man/man1/vellumet.1" ]'
check "the manual, with its chapters" \
    'pdftotext "$share/vellumet/manual.pdf" "$work/manual.txt" && grep -q "Getting started" "$work/manual.txt" &&
     [ "$(pdfimages -list "$share/vellumet/manual.pdf" | tail -n +3 | wc -l)" -gt 10 ]'

# The MIME magic is the first bytes of real files, the thumbnail command makes a thumbnail, and the
# man page shows every form --help shows.
/usr/bin/python3 - "$share" "$sample" "$exe" "$work" <<'PY' || fail=1
import os, re, shlex, struct, subprocess, sys
import xml.etree.ElementTree as ET
share, sample, exe, work = sys.argv[1:]
ok = True
def report(what, good):
    global ok
    print(("ok: " if good else "FAILED: ") + what)
    ok = ok and good

ns = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
types = ET.parse(os.path.join(share, "mime/packages/vellumet.xml")).getroot()
magic = {t.get("type"): t.find("m:magic/m:match", ns).get("value").encode().decode("unicode_escape").encode("latin-1")
         for t in types.findall("m:mime-type", ns)}
# A library and the palettes are not written by the editor yet; their headers are known bytes.
heads = {
    "application/x-vellumet-drawing": open(sample, "rb").read(8),
    "application/x-vellumet-library": "VLB\0".encode("utf-16-le"),
    "application/x-vellumet-color-palette": b"PAL\0",
    "application/x-vellumet-pattern-palette": b"PTP\0",
}
for kind, head in heads.items():
    report(f"the magic of {kind}", kind in magic and head.startswith(magic[kind]))

entry = open(os.path.join(share, "thumbnailers/vellumet.thumbnailer")).read()
command = re.search(r"^Exec=(.*)$", entry, re.M).group(1)
out = os.path.join(work, "thumb.png")
args = [a.replace("%s", "96").replace("%i", sample).replace("%o", out) for a in shlex.split(command)]
env = dict(os.environ, PATH=os.path.dirname(exe) + os.pathsep + os.environ["PATH"])
subprocess.run(args, env=env, check=False)
try:
    png = open(out, "rb").read()
    width, height = struct.unpack(">II", png[16:24])
    report(f"the thumbnail command makes a 96-pixel picture ({width} x {height})",
           png[:8] == b"\x89PNG\r\n\x1a\n" and max(width, height) == 96)
except OSError:
    report("the thumbnail command makes a picture", False)

usage = subprocess.run([exe, "--help"], capture_output=True, text=True).stdout
forms = [re.split(r"\s{2,}", line.strip().removeprefix("usage:").strip())[0]
         for line in usage.splitlines() if re.match(r"^(usage:)?\s+vellumet", line)]
page = subprocess.run(["man", "-l", "-P", "cat", os.path.join(share, "man/man1/vellumet.1")], capture_output=True,
                      text=True, env=dict(os.environ, MANWIDTH="200")).stdout if subprocess.run(
                          ["which", "man"], capture_output=True).returncode == 0 else ""
if not page:
    roff = open(os.path.join(share, "man/man1/vellumet.1")).read()
    page = re.sub(r"\\f[BIRP]", "", roff).replace("\\-", "-")
synopsis = {re.sub(r"\s+", " ", l.strip()) for l in page.split("SYNOPSIS", 1)[1].split("DESCRIPTION", 1)[0].splitlines()}
missing = [f for f in forms if re.sub(r"\s+", " ", f) not in synopsis]
report(f"the man page's synopsis has the {len(forms)} forms of --help" + (f" (missing: {missing})" if missing else ""),
       bool(forms) and not missing)
sys.exit(0 if ok else 1)
PY

# The package: every installed file, under /usr, and the libraries the program needs.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1) ||
    { echo "FAILED: cpack"; cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/*.deb)
dpkg-deb -c "$deb" | grep -v '^d' | sed -E 's#^([^ ]+ +){5}##; s#^\./usr/##' | sort >"$work/packaged"
(cd "$prefix" && find . -type f -o -type l) | sed 's#^\./##' | sort >"$work/installed"
check "the package holds every installed file ($(wc -l <"$work/installed") files)" \
    'diff "$work/installed" "$work/packaged"'
check "the package holds the textures" '[ "$(grep -c "^share/vellumet/Textures/.*\.png$" "$work/packaged")" -eq 8 ]'
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libqt6printsupport6 libqt6svg6 libdxflib libgif libopencv-core fonts-liberation2 \
    qt6-image-formats-plugins; do
    check "the package depends on $library" '[[ "$depends" == *"$library"* ]]'
done
exit $fail

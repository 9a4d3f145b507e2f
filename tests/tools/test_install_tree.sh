#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a learner's machine gets:
#   test_install_tree.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/econlaw bin/econlaw-bank share/econlaw/test.dat share/econlaw/score.dat share/econlaw/mc1.wav \
            share/econlaw/mc2.wav share/applications/org.econlaw.Econlaw.desktop \
            share/metainfo/org.econlaw.Econlaw.metainfo.xml share/icons/hicolor/scalable/apps/econlaw.svg; do
    [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for size in 16 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/econlaw.png
    [ -f "$png" ] || fail "the ${size}px icon is not installed"
    python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); sys.exit(not (d[:8]==b"\x89PNG\r\n\x1a\n" and struct.unpack(">II",d[16:24])==(int(sys.argv[2]),)*2))' "$png" "$size" \
        || fail "$png is not a ${size}px PNG"
done
[ ! -e "$prefix/bin/data" ] || fail "a data folder was installed beside the program"
# The answer sounds' module, loaded by the program on the first sound from LIBDIR/econlaw.
module=$(find "$prefix" -name libeconlaw_sound.so)
[ -n "$module" ] && [ "$(basename "$(dirname "$module")")" = econlaw ] || fail "the sound module is not installed in LIBDIR/econlaw"
python3 -c 'import ctypes,sys; ctypes.CDLL(sys.argv[1]).econlawPlayWav' "$module" || fail "the sound module does not load or lacks its function"

desktop-file-validate "$prefix/share/applications/org.econlaw.Econlaw.desktop" || fail "the menu entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/org.econlaw.Econlaw.metainfo.xml" || fail "the metainfo does not validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/org.econlaw.Econlaw.metainfo.xml" || fail "the metainfo names another version"
command=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.econlaw.Econlaw.desktop")
[ -x "$prefix/bin/$command" ] || fail "the menu entry starts '$command', which is not installed"

# Started from a read-only prefix, the program fills the learner's own folder and writes nothing below
# the prefix.
chmod -R a-w "$prefix"
before=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
home=$work/home
mkdir -p "$home"
env -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME -u DISPLAY -u WAYLAND_DISPLAY \
    HOME="$home" QT_QPA_PLATFORM=offscreen "$prefix/bin/$command" >"$work/out.txt" 2>&1 &
program=$!
data=$home/.local/share/econlaw/data
for _ in $(seq 1 120); do
    [ -f "$data/score.dat" ] && break
    kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$work/out.txt")"
    sleep 0.5
done
sleep 3
kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$work/out.txt")"
kill "$program"
wait "$program" 2>/dev/null || true
program=""
for file in test.dat score.dat mc1.wav mc2.wav; do
    cmp -s "$data/$file" "$prefix/share/econlaw/$file" || fail "$file did not reach the per-user folder"
    [ -w "$data/$file" ] || [ "$(id -u)" -eq 0 ] || fail "the copied $file is not writable"
done
[ ! -s "$home/.local/state/econlaw/econlaw.log" ] || fail "start-up logged errors: $(cat "$home/.local/state/econlaw/econlaw.log")"
after=$(cd "$prefix" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program wrote below the prefix: $(diff <(echo "$before") <(echo "$after"))"

# The Debian package: its name, the dependencies found from the binaries, the menu entry and icon.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.txt" 2>&1 || fail "cpack: $(cat "$work/cpack.txt")"
deb=$work/package/econlaw_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work/package")"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6sql6 libqt6multimedia6 libc6 libqt6sql6-sqlite fonts-noto-cjk; do
    echo "$depends" | grep -q "$package" || fail "the package does not depend on $package: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/econlaw ./usr/lib/econlaw/libeconlaw_sound.so ./usr/share/applications/org.econlaw.Econlaw.desktop \
            ./usr/share/icons/hicolor/48x48/apps/econlaw.png ./usr/share/econlaw/test.dat; do
    echo "$contents" | grep -q " $file\$" || fail "the package lacks $file"
done
echo "install tree, start from a read-only prefix and package are fine"

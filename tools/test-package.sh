#!/bin/sh
# The Debian package that CPack makes: its fields and its content, and, as root, the package
# installed with dpkg -i (and removed again): the program runs from another folder and finds
# its data folder, the menu entry, the manual page.
# Usage: tools/test-package.sh [BUILD_FOLDER]   (default build/, made by tools/run-tests.sh)
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
suite=package
. tools/check.sh

(cd "$build" && cpack -G DEB -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
deb=$(ls "$tmp"/cpack/j2eedeploy_*.deb)
field() { dpkg-deb --field "$deb" "$1"; }
check "the package is j2eedeploy" test "$(field Package)" = j2eedeploy
check "it depends on the libraries the program links" sh -c \
  'for lib in libc6 libstdc++6 libpugixml1v5 libxml2 libzip4 libqt6widgets6; do echo "$1" | grep -q "$lib" || exit 1; done' _ "$(field Depends)"
check "it recommends the JDK for the jar tool" sh -c 'echo "$1" | grep -q openjdk-17-jdk-headless' _ "$(field Recommends)"
dpkg-deb --contents "$deb" | awk '{print $6}' >"$tmp/contents"
for file in ./usr/bin/j2eedeploy ./usr/share/j2eedeploy/quaylo.xml ./usr/share/j2eedeploy/KorvexJ2eeAddinUI.en.txt \
  ./usr/share/j2eedeploy/scripts/sun13_deploy.sh ./usr/share/j2eedeploy/Icons/ejb.bmp \
  ./usr/share/applications/j2eedeploy.desktop ./usr/share/icons/hicolor/scalable/apps/j2eedeploy.svg \
  ./usr/share/man/man1/j2eedeploy.1.gz ./usr/share/doc/j2eedeploy/command-line.md \
  ./usr/share/doc/j2eedeploy/examples/shop/model.xml; do
  check "the package holds $file" grep -qx "$file" "$tmp/contents"
done

# Installing it needs root, and a machine where no other j2eedeploy package is installed.
if [ "$(id -u)" -ne 0 ] || dpkg-query -W j2eedeploy >/dev/null 2>&1; then
  echo "package: not installed here (needs root and no j2eedeploy package installed); its content was inspected"
  finish
  exit 0
fi
trap 'dpkg --purge j2eedeploy >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
dpkg -i "$deb" >"$tmp/dpkg.log" 2>&1 || { cat "$tmp/dpkg.log" >&2; exit 1; }
mkdir -p "$tmp/elsewhere" "$tmp/temp"
cd "$tmp/elsewhere"
check "the installed program reads the shipped targets of /usr/share/j2eedeploy" sh -c \
  'env TEMP="$1" XDG_CONFIG_HOME="$1" /usr/bin/j2eedeploy --list-targets | grep -qx "Web Server (J2EE 1.2)"' _ "$tmp/temp"
check "the installed sample's dry run" sh -c \
  'env TEMP="$1" XDG_CONFIG_HOME="$1" /usr/bin/j2eedeploy --batch --no-settings --target "Web Server (J2EE 1.2)" --select all --dry-run /usr/share/doc/j2eedeploy/examples/shop/model.xml 2>/dev/null | grep -q "^Deployment Target = Web Server"' _ "$tmp/temp"
check "dpkg lists the menu entry and the manual page" sh -c \
  'dpkg -L j2eedeploy | grep -qx /usr/share/applications/j2eedeploy.desktop && dpkg -L j2eedeploy | grep -qx /usr/share/man/man1/j2eedeploy.1.gz'
dpkg --purge j2eedeploy >/dev/null
check "purging it leaves no program behind" test ! -e /usr/bin/j2eedeploy
finish

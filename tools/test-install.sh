#!/bin/sh
# `cmake --install` into a temporary prefix, then the installed program as a user runs it,
# from another folder: it finds its data folder, runs a batch dry run of the installed
# sample, and reads a user's own quaylo.xml (XDG_CONFIG_HOME) instead of the shipped one.
# Usage: tools/test-install.sh [BUILD_FOLDER]   (default build/, made by tools/run-tests.sh)
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
suite=install
. tools/check.sh

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
program=$prefix/bin/j2eedeploy
sample=$prefix/share/doc/j2eedeploy/examples/shop/model.xml
check "the program is in bin/" test -x "$program"
check "the data folder holds the shipped files" test -f "$prefix/share/j2eedeploy/quaylo.xml" \
  -a -f "$prefix/share/j2eedeploy/KorvexJ2eeAddinUI.en.txt" -a -d "$prefix/share/j2eedeploy/scripts" \
  -a -d "$prefix/share/j2eedeploy/Icons" -a -d "$prefix/share/j2eedeploy/help"
check "the documents and the sample" test -f "$prefix/share/doc/j2eedeploy/command-line.md" -a -f "$sample"
check "the menu entry, its icon and the manual page" test -f "$prefix/share/applications/j2eedeploy.desktop" \
  -a -f "$prefix/share/icons/hicolor/scalable/apps/j2eedeploy.svg" -a -f "$prefix/share/man/man1/j2eedeploy.1.gz"
if command -v desktop-file-validate >/dev/null; then
  check "the menu entry is valid" desktop-file-validate "$prefix/share/applications/j2eedeploy.desktop"
fi

# From another folder, as a user: TEMP, the settings and the configuration all their own.
mkdir -p "$tmp/elsewhere" "$tmp/temp" "$tmp/config"
cd "$tmp/elsewhere"
run() { env TEMP="$tmp/temp" XDG_CONFIG_HOME="$tmp/config" LC_ALL=C "$program" "$@"; }
run --batch --no-settings --target "Sun J2EE Reference Implementation (J2EE 1.3)" --select all --dry-run \
  "$sample" >"$tmp/out" 2>"$tmp/err" || { cat "$tmp/err" >&2; false; }
check "the dry run of the installed sample summarises it" grep -q "^Deployment Target = Sun J2EE Reference Implementation (J2EE 1.3)$" "$tmp/out"
check "the summary lists the sample's beans" grep -q "CatalogEJB" "$tmp/out"

# A user's own quaylo.xml wins over the shipped one.
mkdir -p "$tmp/config/j2eedeploy"
cat >"$tmp/config/j2eedeploy/quaylo.xml" <<'XML'
<quaylo>
  <target>
    <name>My Web Server</name>
    <class>deploy.tomcat32</class>
    <prop><name>Web Server Home Directory</name><value>/srv/web</value><type>Dir</type></prop>
    <prop><name>JDK Root Directory</name><value>/usr/lib/jvm/default-java</value><type>Dir</type></prop>
    <prop><name>Deployment Unit Name</name><value>mine</value><type>String</type></prop>
    <prop><name>Destination Directory</name><value></value><type>Dir</type></prop>
    <prop><name>Additional Jars to deploy in 'War'</name><value></value><type>File</type></prop>
  </target>
</quaylo>
XML
check "the user's quaylo.xml is the one read" test "$(run --list-targets)" = "My Web Server"
run --batch --no-settings --target "My Web Server" --select all --dry-run "$sample" >"$tmp/out" 2>"$tmp/err" ||
  { cat "$tmp/err" >&2; false; }
check "a dry run with the user's target" grep -q "^Deployment Target = My Web Server$" "$tmp/out"
check "--config wins over the user's quaylo.xml" test "$(run --config "$prefix/share/j2eedeploy/quaylo.xml" --list-targets | head -n 1)" = "Weblogic 5.1"
finish

#!/bin/sh
# Installs the Debian packages the project builds and tests with, where they are missing.
set -eu
PKGS="g++ make cmake clang-format libpugixml-dev libxml2-dev libxml2-utils libzip-dev go-md2man man-db desktop-file-utils dpkg-dev file googletest libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
openjdk-17-jdk-headless libservlet-api-java libgeronimo-ejb-3.2-spec-java libgeronimo-jms-1.1-spec-java libjsp-api-java
tomcat10 tomcat-jakartaee-migration jetty9"
missing=""
# The windows (Qt 6 Widgets, offscreen for the tests), Qt's own translations of its buttons and
# dialogs, and the font of their screenshots.
PKGS="$PKGS qt6-base-dev qt6-translations-l10n fonts-dejavu-core"
# VerifyBench, which runs with the tests, times --verify beside unzip -t of the same archive.
PKGS="$PKGS unzip"
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $missing

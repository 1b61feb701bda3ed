#!/bin/sh
# Deploys another model of the sample (the Umbrello drawing, examples/shop/shop.xmi) to every
# target as sample-transcripts.sh does, and compares its transcripts with those of
# examples/shop/model.xml byte for byte, each model's path named <MODEL>.
#
#   same-as-model.sh BUILD_DIR MODEL
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
MODEL="$here/../../../examples/shop/model.xml" sh "$here/sample-transcripts.sh" "$1" "$out/model"
MODEL="$2" sh "$here/sample-transcripts.sh" "$1" "$out/other"
diff -ru "$out/model" "$out/other"

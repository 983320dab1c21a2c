#!/bin/sh
# make-help.sh NAME SOURCE STYLE STAGE TREE: builds the help NAME into the program tree TREE.
# SOURCE holds its pages and project in UTF-8 (NAME.hhp, its contents NAME.hhc and perhaps an
# index NAME.hhk); STYLE is the style sheet of the pages. Each file is converted to
# Windows-1251 in the emptied folder STAGE (characters that code page lacks become numeric
# character references), compiled there with chmcmd, and then TREE/NAME.chm and the HTML
# version TREE/Help/NAME/ (the same pages and style sheet) replace what was there. Any
# failure, chmcmd's among them, ends the script with a status other than 0 before the tree
# is touched.
set -eu
name=$1
source=$2
style=$3
stage=$4
tree=$5
here=$(dirname "$0")

rm -rf "$stage"
mkdir -p "$stage/html"
for file in "$source"/* "$style"; do
    LC_ALL=C awk -f "$here/char-references.awk" "$file" > "$stage/utf8"
    iconv -f UTF-8 -t CP1251 -o "$stage/$(basename "$file")" "$stage/utf8"
done
rm "$stage/utf8"

# chmcmd may leave an empty file behind when it fails; only a finished one goes on.
(cd "$stage" && chmcmd --no-html-scan "$name.hhp" > chmcmd.log 2>&1) || { cat "$stage/chmcmd.log" >&2; exit 1; }
[ -s "$stage/$name.chm" ] || { cat "$stage/chmcmd.log" >&2; echo "chmcmd wrote no $name.chm" >&2; exit 1; }

for file in "$stage"/*; do
    case $file in
        *.html | *.css) cp "$file" "$stage/html/" ;;
    esac
done
rm -rf "$tree/Help/$name"
mkdir -p "$tree/Help"
cp -R "$stage/html" "$tree/Help/$name"
cp "$stage/$name.chm" "$tree/$name.chm.new"
mv "$tree/$name.chm.new" "$tree/$name.chm"

#!/bin/sh
# guide-pages.sh GUIDE OUT: the HTML help project of the exam authors' guide (Markdown, UTF-8)
# in the empty folder OUT, in UTF-8 for make-help.sh: the page "index.html" (the guide up to
# its first "## " heading, then the contents), one page "section-N.html" per "## " heading
# (N from 1), the table of contents "VarnixHelp.hhc" with each "### " heading under its
# page (as "section-N.html#part-K") and the project "VarnixHelp.hhp". Headings inside fenced
# blocks (lines from "```" to "```") are exam source, not headings. cmark-gfm converts the
# text, with its table extension for the guide's tables.
set -eu
guide=$1
out=$2
export LC_ALL=C

# Headings, one a line: part, level, anchor (K of "part-K", or 0), text with the Markdown
# code marks removed and HTML-escaped. Each part's Markdown goes to part-N.md.
awk -v out="$out" '
    function escaped(text) {
        gsub(/`/, "", text)
        gsub(/&/, "\\&amp;", text)
        gsub(/</, "\\&lt;", text)
        gsub(/>/, "\\&gt;", text)
        gsub(/"/, "\\&quot;", text)
        return text
    }
    BEGIN { part = 0 }
    /^```/ { fenced = !fenced }
    !fenced && /^## / { close(out "/part-" part ".md"); part++; subparts = 0 }
    !fenced && /^##?#? / {
        level = index($0, " ") - 1
        anchor = level == 3 ? ++subparts : 0
        print part "\t" level "\t" anchor "\t" escaped(substr($0, level + 2)) > (out "/headings")
    }
    { print > (out "/part-" part ".md") }
    END { if (fenced) { print "a fenced block is not closed" > "/dev/stderr"; exit 1 } }
' "$guide"

title=$(awk -F '\t' '$2 == 1 { print $4; exit }' "$out/headings")
parts=$(awk -F '\t' 'END { print $1 }' "$out/headings")
[ -n "$title" ] && [ "$parts" -gt 0 ] || { echo "$guide: no title or no section" >&2; exit 1; }

page_name() { if [ "$1" -eq 0 ]; then echo index.html; else echo "section-$1.html"; fi; }

# The navigation bar of page N: the contents, the previous and the next page.
navigation() {
    printf '<p class="navigation"><a href="index.html">Содержание</a>'
    [ "$1" -gt 0 ] && printf ' | <a href="%s">← Назад</a>' "$(page_name $(($1 - 1)))"
    [ "$1" -lt "$parts" ] && printf ' | <a href="%s">Далее →</a>' "$(page_name $(($1 + 1)))"
    printf '</p>\n'
}

part=0
while [ "$part" -le "$parts" ]; do
    heading=$(awk -F '\t' -v part="$part" '$1 == part && $2 < 3 { print $4; exit }' "$out/headings")
    page="$out/$(page_name "$part")"
    cmark-gfm -e table "$out/part-$part.md" > "$out/body"
    {
        printf '<!DOCTYPE html>\n<html lang="ru">\n<head>\n'
        printf '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">\n'
        printf '<title>%s</title>\n<link rel="stylesheet" href="help.css">\n</head>\n<body>\n' "$heading"
        navigation "$part"
        # The anchors of the "### " headings, in their order on the page.
        awk '/^<h3>/ { sub(/^<h3>/, "<h3 id=\"part-" ++count "\">") } { print }' "$out/body"
        if [ "$part" -eq 0 ]; then
            printf '<h2>Содержание</h2>\n<ul class="contents">\n'
            awk -F '\t' '$2 == 2 { printf "<li><a href=\"section-%d.html\">%s</a></li>\n", $1, $4 }' "$out/headings"
            printf '</ul>\n'
        fi
        navigation "$part"
        printf '</body>\n</html>\n'
    } > "$page"
    rm "$out/part-$part.md" "$out/body"
    part=$((part + 1))
done

{
    printf '<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<html>\n<head>\n'
    printf '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">\n</head>\n<body>\n<ul>\n'
    awk -F '\t' '
        function entry(name, local) {
            printf "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%s\"><param name=\"Local\" value=\"%s\"></object>\n", name, local
        }
        $2 == 1 { entry($4, "index.html") }
        $2 == 2 { if (inner) print "</ul>"; inner = 0; entry($4, "section-" $1 ".html") }
        $2 == 3 { if (!inner) print "<ul>"; inner = 1; entry($4, "section-" $1 ".html#part-" $3) }
        END { if (inner) print "</ul>" }
    ' "$out/headings"
    printf '</ul>\n</body>\n</html>\n'
} > "$out/VarnixHelp.hhc"

{
    printf '[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=VarnixHelp.chm\nContents file=VarnixHelp.hhc\n'
    printf 'Default topic=index.html\nFull-text search=Yes\nLanguage=0x419 Русский\nTitle=%s\n\n[FILES]\nhelp.css\n' "$title"
    part=0
    while [ "$part" -le "$parts" ]; do page_name "$part"; part=$((part + 1)); done
} > "$out/VarnixHelp.hhp"
rm "$out/headings"

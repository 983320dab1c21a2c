# Copies UTF-8 text with every character that Windows-1251 pages should not carry as a byte
# written as its numeric character reference ("→" becomes "&#8594;"), so that iconv then
# converts the rest to Windows-1251 without loss. Kept as they are: ASCII, the Russian
# letters and the punctuation of Russian text that Windows-1251 holds. Malformed UTF-8 stops
# the conversion with status 1. Run under LC_ALL=C, so that the text is read byte by byte.
BEGIN {
    for (i = 128; i < 256; i++) byteValue[sprintf("%c", i)] = i
    # No-break space, section sign, copyright, guillemets, degree, plus-minus, en and em
    # dashes, single and double quotation marks, bullet, ellipsis, numero sign.
    split("160 167 169 171 187 176 177 8211 8212 8216 8217 8218 8220 8221 8222 8226 8230 8470", kept, " ")
    for (i in kept) keptPunctuation[kept[i]] = 1
}
{
    line = $0
    out = ""
    while (match(line, /[\200-\377]/)) {
        out = out substr(line, 1, RSTART - 1)
        lead = byteValue[substr(line, RSTART, 1)]
        if (lead >= 240 && lead < 248) { size = 4; code = lead - 240 }
        else if (lead >= 224) { size = 3; code = lead - 224 }
        else if (lead >= 194 && lead < 224) { size = 2; code = lead - 192 }
        else malformed()
        for (k = 1; k < size; k++) {
            continuation = byteValue[substr(line, RSTART + k, 1)]
            if (continuation < 128 || continuation >= 192) malformed()
            code = code * 64 + continuation - 128
        }
        sequence = substr(line, RSTART, size)
        if ((code >= 1040 && code <= 1103) || code == 1025 || code == 1105 || code in keptPunctuation)
            out = out sequence
        else
            out = out "&#" code ";"
        line = substr(line, RSTART + size)
    }
    print out line
}
function malformed() {
    printf "%s:%d: not UTF-8\n", FILENAME, FNR > "/dev/stderr"
    exit 1
}

#include "platform/LocaleText.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kestrix {

namespace {

bool isUtf8Locale(const char* charset) {
    return charset == nullptr || std::strcmp(charset, "UTF-8") == 0;
}

// Converts with iconv; at a sequence it cannot convert, `skip` is given the input from there
// on, writes the byte that stands for it and tells how many input bytes that byte replaces.
template <typename Skip>
std::string convert(std::string_view text, const char* to, const char* from, Skip skip) {
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(text);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* put = out.data();
    std::size_t putLeft = out.size();
    while (inLeft > 0) {
        if (::iconv(cd, &in, &inLeft, &put, &putLeft) != static_cast<std::size_t>(-1))
            break;
        if ((errno != EILSEQ && errno != EINVAL) || putLeft == 0)
            break;
        const std::size_t taken = std::min(inLeft, skip(std::string_view(in, inLeft), put));
        in += taken;
        inLeft -= taken;
        ++put;
        --putLeft;
    }
    ::iconv_close(cd);
    out.resize(out.size() - putLeft);
    return out;
}

}  // namespace

std::string fromLocaleEncoding(std::string_view bytes) {
    const char* charset = ::nl_langinfo(CODESET);
    // ASCII is a part of UTF-8; what else such a file holds can only be kept as it is.
    if (isUtf8Locale(charset) || std::strcmp(charset, "ANSI_X3.4-1968") == 0)
        return std::string(bytes);
    return convert(bytes, "UTF-8", charset, [](std::string_view rest, char* put) {
        *put = rest.front();  // a byte the character set does not know stays as it is
        return std::size_t{1};
    });
}

std::string toLocaleEncoding(std::string_view utf8) {
    const char* charset = ::nl_langinfo(CODESET);
    if (isUtf8Locale(charset))
        return std::string(utf8);
    return convert(utf8, charset, "UTF-8", [](std::string_view rest, char* put) {
        // One '?' for a whole character the character set cannot hold, and one for each byte
        // that is no UTF-8 (never more: the characters after such a byte are kept).
        *put = '?';
        return std::max<std::size_t>(1, utf8SequenceLength(rest, 0));
    });
}

NumberSeparators localeNumberSeparators() {
    NumberSeparators separators;
    const std::string thousands = fromLocaleEncoding(::nl_langinfo(THOUSEP));
    const std::string decimal = fromLocaleEncoding(::nl_langinfo(RADIXCHAR));
    if (!thousands.empty())
        separators.thousands = thousands;
    if (!decimal.empty())
        separators.decimal = decimal;
    return separators;
}

}  // namespace kestrix

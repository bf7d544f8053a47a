#include "platform/LocaleText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>

namespace kestrix {

std::string fromLocaleEncoding(std::string_view bytes) {
    const char* charset = ::nl_langinfo(CODESET);
    // ASCII is a part of UTF-8; what else such a file holds can only be kept as it is.
    if (charset == nullptr || std::strcmp(charset, "UTF-8") == 0 ||
        std::strcmp(charset, "ANSI_X3.4-1968") == 0)
        return std::string(bytes);
    const iconv_t cd = ::iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    while (inLeft > 0) {
        if (::iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1))
            break;
        if ((errno != EILSEQ && errno != EINVAL) || toLeft == 0)
            break;
        *to++ = *in++;
        --toLeft;
        --inLeft;
    }
    ::iconv_close(cd);
    out.resize(out.size() - toLeft);
    return out;
}

}  // namespace kestrix

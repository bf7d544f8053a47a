/*
 * Builds the bracketed attribute-letter text from a bit mask by walking a fixed table.
 */
#include "core/base/Attributes.h"

namespace kestrix {

std::string attributeLetters(std::uint32_t attributes) {
    struct Letter {
        std::uint32_t bit;
        char letter;
    };
    // Letters follow table order, not bit order (D comes after A although Directory is the lower
    // bit); a mask with no bits gives "  []".
    static constexpr Letter letters[] = {
        {attr::ReadOnly, 'R'},   {attr::Hidden, 'H'},  {attr::System, 'S'}, {attr::Archive, 'A'},
        {attr::Directory, 'D'},  {attr::Link, 'L'},    {attr::Normal, 'N'}, {attr::Temporary, 'T'},
        {attr::Compressed, 'C'}, {attr::Offline, 'O'},
    };
    std::string out = "  [";
    for (const Letter& l : letters) {
        if (attributes & l.bit)
            out.push_back(l.letter);
    }
    out.push_back(']');
    return out;
}

}  // namespace kestrix

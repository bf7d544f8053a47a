#pragma once

#include <cstdint>

#include "core/base/DateTime.h"

namespace kestrix {

// One attribute group of the "Set Attribute(s)" dialog: "on", " -" or "off".
enum class BitChoice { Leave, Set, Clear };

// What the "Set Attribute(s)" dialog asks for, as plain values.
struct AttribChoices {
    BitChoice readOnly = BitChoice::Leave;
    BitChoice hidden = BitChoice::Leave;
    BitChoice system = BitChoice::Leave;
    BitChoice archive = BitChoice::Leave;
    bool setModified = false;  // "Set date modified"
    bool setCreated = false;   // "Set date created"
    LocalDateTime when;        // the date picker's date with the time picker's time
};

}  // namespace kestrix

// What the desktop's search shows for a stamp: the window's two readings of it, when the text
// is a stamp the window accepts. Which search texts come here is SearchedStamp.h's rule.
//
//   // US English, in UTC+5:30:
//   MatchStamp("1234567890", convert)   // {Calendar, "02/13/2009 11:31:30 PM"},
//                                       // {SourceIsGmt, "02/14/2009 05:01:30 AM"}
//   MatchStamp("3 apples", convert)     // {}: not a stamp, and no error either
//
// A search must stay quiet: text that is not a stamp gives no reading, never an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ConvertStamp.h"

namespace kestrova {

// The two readings the window offers, by the state of its "Source is GMT" check box.
enum class TReading {
    Calendar,     // "Source is GMT" clear: the stamp's calendar reading as it is
    SourceIsGmt,  // "Source is GMT" set: the stamp taken as UTC and moved to local time
};

// A reading of a stamp and the text the window shows for it.
struct TStampMatch {
    TReading Reading;
    std::string Text;

    friend bool operator==(const TStampMatch&, const TStampMatch&) = default;
};

// Returns the text the window shows for `text` in `reading`, or nothing when the window would
// show none: text that is not a stamp (the conversion's EConvertError ends here), or the
// Source-is-GMT reading when the time zone cannot be told.
std::optional<std::string> ReadingText(std::string_view text, TReading reading,
                                       const TStampConverter& convert);

// Returns the readings of `text` the window shows, the calendar reading first: two for a stamp
// (one when the time zone cannot be told), none for any other text.
std::vector<TStampMatch> MatchStamp(std::string_view text, const TStampConverter& convert);

}  // namespace kestrova

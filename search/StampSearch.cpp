#include "StampSearch.h"

#include "StampReading.h"

namespace kestrova {

std::optional<std::string> ReadingText(std::string_view text, TReading reading,
                                       const TStampConverter& convert) {
    // The service's one catch place: the window shows this error in its error box, a search
    // shows nothing.
    try {
        ConversionOutcome outcome = convert(text, reading == TReading::SourceIsGmt);
        if (outcome.Kind != ConversionOutcome::TextKind::ResultText) {
            return std::nullopt;
        }
        return std::move(outcome.Text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::vector<TStampMatch> MatchStamp(std::string_view text, const TStampConverter& convert) {
    std::optional<std::string> calendar = ReadingText(text, TReading::Calendar, convert);
    if (!calendar) {
        return {};  // not a stamp: the zone is not asked
    }
    std::vector<TStampMatch> matches{{TReading::Calendar, std::move(*calendar)}};
    if (std::optional<std::string> moved = ReadingText(text, TReading::SourceIsGmt, convert)) {
        matches.push_back({TReading::SourceIsGmt, std::move(*moved)});
    }
    return matches;
}

}  // namespace kestrova

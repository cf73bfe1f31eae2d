#include "DateTimeText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "PatternScanner.h"

namespace kestrova {

using detail::TName;
using detail::TNumber;
using detail::TPatternRef;

// One part of a prepared pattern: what the scanner told its recorder, to be told again to a
// renderer at every rendering.
struct TPatternStep {
    enum class TKind : unsigned char {
        Literal,
        DateSep,
        TimeSep,
        Number,
        Name,
        AmPmLetters,
        Pattern
    };
    TKind kind = TKind::Literal;
    unsigned char what = 0;    // the TNumber, TName or TPatternRef
    unsigned char digits = 0;  // minimum digits of a number
    std::uint32_t offset = 0;  // of the literal text, or of the morning letters, in the text
    std::uint32_t length = 0;
    std::uint32_t pmOffset = 0;  // of the afternoon letters
    std::uint32_t pmLength = 0;
};

struct TPreparedPattern {
    std::vector<TPatternStep> steps;
    std::string text;  // the literal texts the steps point into
};

// The four regional patterns, in TPatternRef order.
struct TPreparedPatterns {
    std::array<TPreparedPattern, 4> patterns;
};

namespace {

// Patterns that name other patterns go this many levels deep; deeper ones render as nothing.
constexpr int MaxNesting = 2;

constexpr bool IsContinuationByte(char c) noexcept {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Text bounded to MaxTextBytes. A piece that does not fit is cut between characters and
// everything after it is dropped, so the text is always a prefix of the unbounded one.
class TBoundedText {
public:
    bool Full() const noexcept { return room_ == 0; }

    void Append(std::string_view piece) noexcept {
        if (piece.size() > room_) {
            AppendCut(piece);
        } else if (piece.size() <= 2) {
            CopyShort(piece.data(), piece.size());
        } else {
            std::memcpy(End(), piece.data(), piece.size());
            room_ -= piece.size();
        }
    }

    // Appends `value`, in [0, 99999], with at least `minDigits` digits, [1, 5].
    void AppendNumber(int value, int minDigits) noexcept {
        if (value < 100 && minDigits <= 2) {
            const std::size_t length = value < 10 && minDigits == 1 ? 1 : 2;
            AppendShort(&TwoDigits[2 * value + 2 - length], length);
            return;
        }
        std::array<char, 6> digits;
        std::size_t begin = digits.size();
        while (value >= 10) {
            begin -= 2;
            std::memcpy(&digits[begin], &TwoDigits[2 * (value % 100)], 2);
            value /= 100;
        }
        if (value > 0 || begin == digits.size()) {
            digits[--begin] = static_cast<char>('0' + value);
        }
        while (begin > 0 && digits.size() - begin < static_cast<std::size_t>(minDigits)) {
            digits[--begin] = '0';
        }
        AppendShort(digits.data() + begin, digits.size() - begin);
    }

    std::string Text() const { return std::string(buffer_.data(), MaxTextBytes - room_ - cut_); }

private:
    // "00" to "99", for writing numbers two digits at a time.
    static constexpr char TwoDigits[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";

    char* End() noexcept { return buffer_.data() + (MaxTextBytes - room_); }

    // Appends a piece of at most 8 bytes.
    void AppendShort(const char* bytes, std::size_t length) noexcept {
        if (length > room_) {
            AppendCut(std::string_view(bytes, length));
            return;
        }
        char* out = End();
        for (std::size_t i = 0; i < length && i < 8; ++i) {
            out[i] = bytes[i];
        }
        room_ -= length;
    }

    // Copies a piece of at most 2 bytes that fits: most pieces are a separator or two digits.
    void CopyShort(const char* bytes, std::size_t length) noexcept {
        char* out = End();
        if (length > 0) {
            out[0] = bytes[0];
        }
        if (length > 1) {
            out[1] = bytes[1];
        }
        room_ -= length;
    }

    // Appends what fits of a piece that does not, cut between characters, and drops all
    // that comes after it.
    void AppendCut(std::string_view piece) noexcept {
        std::size_t length = room_;
        while (length > 0 && IsContinuationByte(piece[length])) {
            --length;
        }
        std::memcpy(End(), piece.data(), length);
        cut_ += room_ - length;  // a later piece finds no room and adds nothing here
        room_ = 0;
    }

    std::array<char, MaxTextBytes> buffer_;
    std::size_t room_ = MaxTextBytes;  // bytes that may still be appended
    std::size_t cut_ = 0;              // bytes left unused when a piece was cut
};

// Renders the parts of patterns for one moment into one bounded text.
class TRenderer {
public:
    TRenderer(TDateSerial serial, const TRegionalFormats& formats,
              const TPreparedPatterns* prepared)
        : fields_(DecodeSerial(serial)), formats_(formats), prepared_(prepared) {}

    // Renders `pattern` at nesting `level`, 1 for the outermost pattern.
    void RenderPattern(std::string_view pattern, int level);

    // Renders the short date, then one blank and the long time unless the moment is midnight to
    // the second, the two patterns one level below `level`.
    void RenderComposition(int level) {
        RenderRegional(TPatternRef::DateShort, level + 1);
        if (fields_.Hour != 0 || fields_.Minute != 0 || fields_.Second != 0) {
            out_.Append(" ");
            RenderRegional(TPatternRef::TimeLong, level + 1);
        }
    }

    // Renders what a pattern at `level` names.
    void RenderReference(TPatternRef pattern, int level) {
        if (pattern == TPatternRef::Composition) {
            RenderComposition(level);
        } else {
            RenderRegional(pattern, level + 1);
        }
    }

    bool Full() const noexcept { return out_.Full(); }
    void Literal(std::string_view text) noexcept { out_.Append(text); }
    void DateSep() noexcept { Separator(formats_.DateSep); }
    void TimeSep() noexcept { Separator(formats_.TimeSep); }

    void Number(TNumber number, int minDigits) noexcept {
        out_.AppendNumber(NumberValue(number), minDigits);
    }

    void Name(TName name) noexcept {
        switch (name) {
            case TName::DayAbbrev:
                return out_.Append(formats_.DayAbbrevs[fields_.DayOfWeek - 1]);
            case TName::DayName:
                return out_.Append(formats_.DayNames[fields_.DayOfWeek - 1]);
            case TName::MonthAbbrev:
                return out_.Append(formats_.MonthAbbrevs[fields_.Month - 1]);
            case TName::MonthName:
                return out_.Append(formats_.MonthNames[fields_.Month - 1]);
            case TName::AmPmText:
                return out_.Append(Morning() ? formats_.AmText : formats_.PmText);
        }
    }

    void AmPmLetters(std::string_view am, std::string_view pm) noexcept {
        out_.Append(Morning() ? am : pm);
    }

    std::string Text() const { return out_.Text(); }

private:
    // Renders one of the four regional patterns at `level`, prepared when it can be.
    void RenderRegional(TPatternRef pattern, int level);

    void RenderPrepared(const TPreparedPattern& pattern, int level);

    bool Morning() const noexcept { return fields_.Hour < 12; }

    void Separator(char separator) noexcept {
        if (separator != '\0') {
            out_.Append(std::string_view(&separator, 1));
        }
    }

    int NumberValue(TNumber number) const noexcept {
        switch (number) {
            case TNumber::Day:
                return fields_.Day;
            case TNumber::Month:
                return fields_.Month;
            case TNumber::YearOfCentury:
                return fields_.Year % 100;
            case TNumber::Year:
            case TNumber::EraYear:  // the Gregorian calendar's one era counts the plain year
                return fields_.Year;
            case TNumber::Hour:
                return fields_.Hour;
            case TNumber::HourOfHalfDay:
                return fields_.Hour % 12 == 0 ? 12 : fields_.Hour % 12;
            case TNumber::Minute:
                return fields_.Minute;
            case TNumber::Second:
                return fields_.Second;
            case TNumber::Millisecond:
                return fields_.Millisecond;
        }
        return 0;
    }

    const std::string& RegionalPattern(TPatternRef pattern) const noexcept {
        switch (pattern) {
            case TPatternRef::DateShort:
                return formats_.DatePatternShort;
            case TPatternRef::DateLong:
                return formats_.DatePatternLong;
            case TPatternRef::TimeShort:
                return formats_.TimePatternShort;
            default:
                return formats_.TimePatternLong;
        }
    }

    const TDateTimeFields fields_;
    const TRegionalFormats& formats_;
    const TPreparedPatterns* const prepared_;  // nothing: every pattern is scanned as it comes
    TBoundedText out_;
};

// Renders what the scanner reads straight away.
class TRenderingHandler {
public:
    TRenderingHandler(TRenderer& renderer, int level) : renderer_(renderer), level_(level) {}

    bool Done() const noexcept { return renderer_.Full(); }
    void Literal(std::string_view text) noexcept { renderer_.Literal(text); }
    void DateSep() noexcept { renderer_.DateSep(); }
    void TimeSep() noexcept { renderer_.TimeSep(); }
    void Number(TNumber number, int minDigits) noexcept { renderer_.Number(number, minDigits); }
    void Name(TName name) noexcept { renderer_.Name(name); }
    void AmPmLetters(std::string_view am, std::string_view pm) noexcept {
        renderer_.AmPmLetters(am, pm);
    }
    void Pattern(TPatternRef pattern) { renderer_.RenderReference(pattern, level_); }

private:
    TRenderer& renderer_;
    const int level_;
};

// Records what the scanner reads as the steps of a prepared pattern.
class TRecordingHandler {
public:
    explicit TRecordingHandler(TPreparedPattern& prepared) : prepared_(prepared) {}

    bool Done() const noexcept { return false; }
    void Literal(std::string_view text) {
        Add({.kind = Kind::Literal, .offset = Keep(text), .length = Length(text)});
    }
    void DateSep() { Add({.kind = Kind::DateSep}); }
    void TimeSep() { Add({.kind = Kind::TimeSep}); }
    void Number(TNumber number, int minDigits) {
        Add({.kind = Kind::Number,
             .what = static_cast<unsigned char>(number),
             .digits = static_cast<unsigned char>(minDigits)});
    }
    void Name(TName name) { Add({.kind = Kind::Name, .what = static_cast<unsigned char>(name)}); }
    void AmPmLetters(std::string_view am, std::string_view pm) {
        Add({.kind = Kind::AmPmLetters,
             .offset = Keep(am),
             .length = Length(am),
             .pmOffset = Keep(pm),
             .pmLength = Length(pm)});
    }
    void Pattern(TPatternRef pattern) {
        Add({.kind = Kind::Pattern, .what = static_cast<unsigned char>(pattern)});
    }

private:
    using Kind = TPatternStep::TKind;

    void Add(const TPatternStep& step) { prepared_.steps.push_back(step); }

    std::uint32_t Keep(std::string_view text) {
        const auto offset = static_cast<std::uint32_t>(prepared_.text.size());
        prepared_.text.append(text);
        return offset;
    }

    static std::uint32_t Length(std::string_view text) noexcept {
        return static_cast<std::uint32_t>(text.size());
    }

    TPreparedPattern& prepared_;
};

void TRenderer::RenderPattern(std::string_view pattern, int level) {
    if (level > MaxNesting) {
        return;
    }
    TRenderingHandler handler(*this, level);
    detail::ScanPattern(pattern, handler);
}

void TRenderer::RenderRegional(TPatternRef pattern, int level) {
    if (prepared_ == nullptr) {
        RenderPattern(RegionalPattern(pattern), level);
    } else if (level <= MaxNesting) {
        RenderPrepared(prepared_->patterns[static_cast<std::size_t>(pattern)], level);
    }
}

void TRenderer::RenderPrepared(const TPreparedPattern& pattern, int level) {
    using Kind = TPatternStep::TKind;
    const std::string_view text = pattern.text;
    for (const TPatternStep& step : pattern.steps) {
        if (out_.Full()) {
            return;
        }
        switch (step.kind) {
            case Kind::Literal:
                Literal(text.substr(step.offset, step.length));
                break;
            case Kind::DateSep:
                DateSep();
                break;
            case Kind::TimeSep:
                TimeSep();
                break;
            case Kind::Number:
                Number(static_cast<TNumber>(step.what), step.digits);
                break;
            case Kind::Name:
                Name(static_cast<TName>(step.what));
                break;
            case Kind::AmPmLetters:
                AmPmLetters(text.substr(step.offset, step.length),
                            text.substr(step.pmOffset, step.pmLength));
                break;
            case Kind::Pattern:
                RenderReference(static_cast<TPatternRef>(step.what), level);
                break;
        }
    }
}

TPreparedPattern Prepare(std::string_view pattern) {
    TPreparedPattern prepared;
    TRecordingHandler handler(prepared);
    detail::ScanPattern(pattern, handler);
    return prepared;
}

}  // namespace

TPreparedFormats::TPreparedFormats(TRegionalFormats formats)
    : formats_(std::move(formats)),
      prepared_(std::make_shared<const TPreparedPatterns>(TPreparedPatterns{{
          Prepare(formats_.DatePatternShort),
          Prepare(formats_.DatePatternLong),
          Prepare(formats_.TimePatternShort),
          Prepare(formats_.TimePatternLong),
      }})) {}

std::string RenderPattern(std::string_view pattern, TDateSerial serial,
                          const TRegionalFormats& formats) {
    TRenderer renderer(serial, formats, nullptr);
    renderer.RenderPattern(pattern, 1);
    return renderer.Text();
}

std::string SerialToText(TDateSerial serial, const TRegionalFormats& formats) {
    TRenderer renderer(serial, formats, nullptr);
    renderer.RenderComposition(1);
    return renderer.Text();
}

std::string SerialToText(TDateSerial serial, const TPreparedFormats& formats) {
    TRenderer renderer(serial, formats.Formats(), formats.prepared_.get());
    renderer.RenderComposition(1);
    return renderer.Text();
}

}  // namespace kestrova

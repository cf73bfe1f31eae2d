#include "FormLayout.h"

#include <algorithm>
#include <charconv>

namespace kestrova {

namespace {

// Splits one line into blank-separated words and double-quoted texts (quotes removed).
// Returns nothing for an unclosed quote.
std::optional<std::vector<std::string>> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) {
            return fields;
        }
        if (line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            fields.emplace_back(line.substr(at + 1, close - at - 1));
            at = close + 1;
        } else {
            const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
            fields.emplace_back(line.substr(at, end - at));
            at = end;
        }
    }
}

std::optional<int> ReadNumber(const std::string& field) {
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads left, top, width and height from fields[first, first + 4).
bool ReadBox(const std::vector<std::string>& fields, std::size_t first, TControlLayout& box) {
    int* const targets[] = {&box.Left, &box.Top, &box.Width, &box.Height};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto number = ReadNumber(fields[first + i]);
        if (!number) {
            return false;
        }
        *targets[i] = *number;
    }
    return true;
}

}  // namespace

std::optional<TFormLayout> ReadFormLayout(std::string_view text) {
    TFormLayout layout;
    bool haveForm = false;
    bool haveFont = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const auto fields = SplitFields(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!fields) {
            return std::nullopt;
        }
        if (fields->empty() || fields->front().starts_with('#')) {
            continue;
        }
        const std::string& kind = fields->front();
        if (kind == "Form" && fields->size() == 7 && !haveForm) {
            layout.Form = {.Name = (*fields)[1], .ClassName = "Form", .Text = (*fields)[6]};
            if (!ReadBox(*fields, 2, layout.Form)) {
                return std::nullopt;
            }
            haveForm = true;
        } else if (kind == "Font" && fields->size() == 3 && !haveFont) {
            const auto height = ReadNumber((*fields)[2]);
            if (!height) {
                return std::nullopt;
            }
            layout.FontName = (*fields)[1];
            layout.FontHeight = *height;
            haveFont = true;
        } else if (kind == "Control" && fields->size() == 9) {
            TControlLayout control{
                .Name = (*fields)[1], .ClassName = (*fields)[2], .Text = (*fields)[8]};
            if (!ReadBox(*fields, 3, control)) {
                return std::nullopt;
            }
            if ((*fields)[7] != "-") {
                const auto tabOrder = ReadNumber((*fields)[7]);
                if (!tabOrder || *tabOrder < 0) {
                    return std::nullopt;
                }
                control.TabOrder = *tabOrder;
            }
            layout.Controls.push_back(std::move(control));
        } else {
            return std::nullopt;
        }
    }
    if (!haveForm || !haveFont) {
        return std::nullopt;
    }
    return layout;
}

}  // namespace kestrova

/*
 * Turns sequence text into commands by cutting it at semicolons and reading each piece from left
 * to right: a name with parameters, an optional start after '@', an optional end message after
 * '->'. The readers share one string_view that each moves past what it has read, so their order is
 * the order of the syntax. A piece that does not parse costs only itself, and its text and the
 * reason are added to the error list if there is one.
 */
#include "Engine/Dialogue/SequenceParser.h"

#include <cctype>

#include "Engine/Dialogue/DialogueValue.h"

namespace engine {

namespace {


// The cast is needed because std::isalnum is undefined for negative values, which bytes of
// non-ASCII text have where char is signed.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits at `separator` outside double quotes and, for commas, outside
// parentheses. Commands split at every unquoted ';' so that one unclosed
// parenthesis costs only its own command.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    bool quoted = false;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')' && depth > 0) {
            --depth;
        } else if (!quoted && (depth == 0 || separator == ';') && c == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
            depth = 0;
        }
    }
    // The last part is added even when empty: "" gives one empty part, and "a," gives "a" and "".
    parts.push_back(text.substr(start));
    return parts;
}

// Reads "Name(...)" from the front of `text`; the inside goes to `inside`.
bool ReadCall(std::string_view& text, std::string& name, std::string_view& inside) {
    text = TrimBlanks(text);
    size_t length = 0;
    while (length < text.size() && IsNameChar(text[length])) {
        ++length;
    }
    if (length == 0) {
        return false;
    }
    name = std::string(text.substr(0, length));
    std::string_view rest = TrimBlanks(text.substr(length));
    if (rest.empty() || rest.front() != '(') {
        return false;
    }
    bool quoted = false;
    int depth = 0;
    for (size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '(') {
            ++depth;
        } else if (!quoted && c == ')' && --depth == 0) {
            // `rest` starts at the opening parenthesis, so depth 0 here means its partner: in
            // "(a(b))@1" that is i = 5, giving inside "a(b)" and leaving "@1" in `text`.
            inside = rest.substr(1, i - 1);
            text = rest.substr(i + 1);
            return true;
        }
    }
    return false;
}

bool ReadMessageCall(std::string_view& text, std::string& message) {
    std::string name;
    std::string_view inside;
    if (!ReadCall(text, name, inside) || name != "Message") {
        return false;
    }
    message = std::string(TrimBlanks(inside));
    // The size check keeps a lone quote from counting as both ends.
    if (message.size() >= 2 && message.front() == '"' && message.back() == '"') {
        message = message.substr(1, message.size() - 2);
    }
    return !message.empty();
}

bool ParseCommand(std::string_view text, ParsedCommand& parsed, std::string& error) {
    std::string_view inside;
    if (!ReadCall(text, parsed.Name, inside)) {
        error = "expected Name(parameters)";
        return false;
    }
    // Splitting an empty text gives one empty part, so without this check Continue() would get one
    // empty parameter.
    if (!TrimBlanks(inside).empty()) {
        for (std::string_view parameter : SplitTopLevel(inside, ',')) {
            parsed.Parameters.emplace_back(TrimBlanks(parameter));
        }
    }
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '@') {
        text = TrimBlanks(text.substr(1));
        if (text.rfind("Message", 0) == 0) {
            if (!ReadMessageCall(text, parsed.StartMessage)) {
                error = "expected @Message(name)";
                return false;
            }
        } else {
            size_t length = 0;
            // Scans digits and dots only, so in "@1.5->Message(x)" it stops at '-' and leaves the
            // arrow for the step below.
            while (length < text.size() && (std::isdigit(static_cast<unsigned char>(text[length])) || text[length] == '.')) {
                ++length;
            }
            auto seconds = ParseDialogueNumber(text.substr(0, length));
            if (!seconds || *seconds < 0) {
                error = "expected @seconds or @Message(name)";
                return false;
            }
            parsed.StartTime = *seconds;
            text = text.substr(length);
        }
        text = TrimBlanks(text);
    }
    if (text.rfind("->", 0) == 0) {
        text = text.substr(2);
        if (!ReadMessageCall(text, parsed.EndMessage)) {
            error = "expected ->Message(name)";
            return false;
        }
        text = TrimBlanks(text);
    }
    // Also catches suffixes in the wrong order: A()->Message(x)@2 fails with "unexpected '@2'".
    if (!text.empty()) {
        error = "unexpected '" + std::string(text) + "'";
        return false;
    }
    return true;
}

}  // namespace

std::vector<ParsedCommand> SequenceParser::Parse(std::string_view sequence, std::vector<std::string>* errors) {
    std::vector<ParsedCommand> commands;
    for (std::string_view part : SplitTopLevel(sequence, ';')) {
        part = TrimBlanks(part);
        // A trailing ';' or a double ";;" gives empty parts, which are no error.
        if (part.empty()) {
            continue;
        }
        ParsedCommand parsed;
        std::string error;
        if (ParseCommand(part, parsed, error)) {
            commands.push_back(std::move(parsed));
        } else if (errors) {
            errors->push_back("'" + std::string(part) + "': " + error);
        }
    }
    return commands;
}

}  // namespace engine

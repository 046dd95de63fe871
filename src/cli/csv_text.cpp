/*
 * Writes and reads comma-separated fields. The writer quotes a field only when it must. The reader
 * walks a whole text one character at a time, keeping its position and line count between calls,
 * so each call yields the next record.
 */
#include "cli/csv_text.h"

namespace vorlant::cli {

void AppendCsvField(std::string& line, std::string_view field) {
    // A field with none of these characters is written bare; a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line.append(field);
        return;
    }
    line.push_back('"');
    for (char letter : field) {
        if (letter == '"') line.push_back('"');
        line.push_back(letter);
    }
    line.push_back('"');
}

bool CsvReader::Next(std::vector<std::string>& fields, std::string& error) {
    fields.clear();
    if (position_ >= text_.size()) return false;
    record_line_ = line_;
    std::string field;
    bool quoted = false;
    while (position_ < text_.size()) {
        char letter = text_[position_++];
        if (quoted) {
            if (letter == '"') {
                if (position_ < text_.size() && text_[position_] == '"') {
                    field.push_back('"');
                    ++position_;
                } else {
                    quoted = false;
                }
            } else {
                if (letter == '\n') ++line_;
                field.push_back(letter);
            }
            continue;
        }
        if (letter == '"') {
            quoted = true;
        } else if (letter == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (letter == '\n') {
            ++line_;
            // Only a carriage return just before an unquoted line feed is dropped; one inside
            // quotes stays in the value.
            if (!field.empty() && field.back() == '\r') field.pop_back();
            fields.push_back(std::move(field));
            return true;
        } else {
            field.push_back(letter);
        }
    }
    // When this fails, the fields already read are left in fields.
    if (quoted) {
        error = "a quoted value is never closed";
        return false;
    }
    if (!field.empty() && field.back() == '\r') field.pop_back();
    fields.push_back(std::move(field));
    return true;
}

}  // namespace vorlant::cli

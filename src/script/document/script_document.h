#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The script in the editor: its lines (counted from 1), the file it came from, whether
// it changed since it was read or saved, and whether it is encrypted. An encrypted
// script (read from a .SCZ archive) can be run but not read: the editor hides its text,
// nothing is recorded into it and it is never printed or saved in the clear.
class ScriptDocument {
public:
    ScriptDocument() = default;
    // A document holding `text`, one line per line (LF or CR LF), untitled.
    static ScriptDocument FromText(std::string_view text);

    const std::vector<std::string>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // Line `number`, from 1; an empty text outside the script.
    const std::string& Line(int number) const;
    // The lines joined by LF.
    std::string Text() const;

    // The editor's text replaced as a whole; the document is modified.
    void SetText(std::string_view text);
    // Adds a line at the end; the insertion point follows it when it stood at the end.
    void AppendLine(std::string line);
    // Inserts a line before line `number` (LineCount() + 1 appends).
    void InsertLine(int number, std::string line);

    // Where the editor's caret stands, as the line `AddLine` inserts before: from 1 to
    // LineCount() + 1 (the end, where a new document starts).
    int InsertionLine() const { return insertion_line_; }
    void SetInsertionLine(int number);

    // The file it was read from or saved to; empty while untitled.
    const std::filesystem::path& FileName() const { return file_name_; }
    bool Untitled() const { return file_name_.empty(); }
    void SetFileName(std::filesystem::path file_name) { file_name_ = std::move(file_name); }
    // The file name, or "Untitled" while there is none.
    std::string DisplayName() const;
    // "Script - " and the file name, or "Script - UNTITLED".
    std::string Caption() const;

    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    bool Encrypted() const { return encrypted_; }
    void SetEncrypted(bool encrypted) { encrypted_ = encrypted; }

    // New: no line, untitled, unmodified, not encrypted.
    void Clear();

private:
    std::vector<std::string> lines_;
    std::filesystem::path file_name_;
    int insertion_line_ = 1;
    bool modified_ = false;
    bool encrypted_ = false;
};

}  // namespace vorlant

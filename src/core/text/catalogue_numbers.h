#pragma once

// The numbers of the catalogue entries the code asks for, one name each, so that a text
// is found by its name and no two modules name one entry differently. The catalogue
// itself (resources/catalogue.txt) stays the one place of the words; the comment beside
// each name shows them for the reader.

namespace vorlant::catalogue {

inline constexpr int kFileNotFound = 0;        // "File not found"
inline constexpr int kPathNotFound = 1;        // "Path not found"
inline constexpr int kTooManyOpenFiles = 2;    // "Too many open files"
inline constexpr int kInvalidDriveNumber = 3;  // "Invalid drive number"
inline constexpr int kDiskReadError = 4;       // "Disk read error"
inline constexpr int kDiskFull = 5;            // "Disk full - Press <ESC>"
inline constexpr int kFileNotOpen = 6;         // "File not open"
inline constexpr int kDiskWriteProtected = 7;  // "Disk is write-protected"
inline constexpr int kDriveNotReady = 8;       // "Drive not ready"
inline constexpr int kDeviceNotReady = 9;      // "Device not ready"
inline constexpr int kIoErrorNumber = 10;      // "I/O Error #"
inline constexpr int kCannotCalculateBecause =
    14;  // "†*** Vorlant cannot calculate this statistic†    because "
inline constexpr int kDescriptivesTitle = 49;            // "DESCRIPTIVES"
inline constexpr int kListingTitle = 129;                // "LISTING OF DATA"
inline constexpr int kSyntaxError = 232;                 // "Syntax error"
inline constexpr int kComputeSyntaxError = 534;          // "Syntax error"
inline constexpr int kResponseFrequencyTitle = 548;      // "MULTIPLE RESPONSE FREQUENCIES:"
inline constexpr int kOf = 559;                          // " of "
inline constexpr int kNotAvailableYet = 609;             // "Not available yet!"
inline constexpr int kStringNotFound = 655;              // " string not found"
inline constexpr int kVariableLead = 657;                // "Variable "
inline constexpr int kNotFound = 658;                    // " not found"
inline constexpr int kInvalidVariableRangeTo = 660;      // "Invalid variable range: TO "
inline constexpr int kInvalidVariableRange = 661;        // "Invalid variable range: "
inline constexpr int kVariableUpperLead = 662;           // "VARIABLE "
inline constexpr int kNoOpenFile = 663;                  // "No open file"
inline constexpr int kVariableDefinitionMissing = 664;   // "Variable(s) definition missing"
inline constexpr int kCommandNameExpected = 672;         // "Command name expected"
inline constexpr int kInvalidFilteringCondition = 682;   // "Invalid filtering condition"
inline constexpr int kInvalidFileFormat = 699;           // "Invalid file format"
inline constexpr int kNoChart = 706;                     // "No chart"
inline constexpr int kReadingData = 762;                 // "Reading data"
inline constexpr int kComputing = 763;                   // "Computing"
inline constexpr int kInvalidCharacterAt = 795;          // "Invalid character at "
inline constexpr int kParenthesisError = 796;            // "Parenthesis error"
inline constexpr int kUnbalancedParenthesis = 797;       // "Unbalanced parenthesis"
inline constexpr int kIllegalValue = 798;                // "Illegal value: "
inline constexpr int kConflictingOptions = 799;          // "Conflicting options: "
inline constexpr int kConflictingOptionsAnd = 800;       // " and "
inline constexpr int kInvalidInteger = 801;              // "Invalid integer"
inline constexpr int kInvalidSwitch = 803;               // "Invalid switch"
inline constexpr int kInvalidNumericValue = 804;         // "Invalid numeric value: "
inline constexpr int kInvalidNumber = 805;               // "Invalid number"
inline constexpr int kClosingParenthesisExpected = 806;  // "Closing parenthesis expected"
inline constexpr int kInvalidOptions = 807;              // "Invalid option(s): "
inline constexpr int kValidCases = 812;                  // "VALID CASES: "
inline constexpr int kMissingCases = 813;                // "     MISSING CASES: "
inline constexpr int kFrequencyTitle = 962;              // "FREQUENCIES:"

}  // namespace vorlant::catalogue

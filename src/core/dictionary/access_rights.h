#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vorlant {

class UserInterface;

// The seven access rights of a data file, in the order the structure file stores them.
enum class Right {
    kModifyData = 0,
    kCreateVariables,
    kDeleteVariables,
    kCreateRecords,
    kDeleteRecords,
    kPrintExport,
    kModifyVariableInformation,
};
inline constexpr int kRightCount = 7;

struct AccessRights {
    std::array<bool, kRightCount> allowed{true, true, true, true, true, true, true};

    bool Allows(Right right) const { return allowed[static_cast<std::size_t>(right)]; }
    void Set(Right right, bool value) { allowed[static_cast<std::size_t>(right)] = value; }

    // Seven characters "1" (allowed) or "0".
    std::string Flags() const;
    // Reads the flags from the front of `text`, padded with "1" to seven; only "1"
    // allows.
    static AccessRights FromFlags(std::string_view text);

    bool operator==(const AccessRights&) const = default;
};

// The caption of a right in the security dialog ("&Create new variables", ...).
std::string_view RightCaption(Right right);

// The rights and the full-access password of a file, as the structure file holds them.
// The password is kept only as a salted hash (or, for a file written elsewhere, as the
// foreign value found there, which can never be verified).
struct Security {
    AccessRights rights;
    std::string password_slot;

    bool HasPassword() const { return !password_slot.empty(); }
    bool operator==(const Security&) const = default;
};

// The salted hash of a password (upper-cased first, as passwords are kept); an empty
// password gives an empty slot. Returns nullopt when hashing fails (out of memory).
std::optional<std::string> HashPassword(std::string_view password);

// True when `candidate` (upper-cased) is the password of `slot`. A slot that is not one
// of our own hashes, or whose cost settings are not ours, never matches.
bool PasswordMatches(std::string_view slot, std::string_view candidate);

// Full access is granted when the file has a password and it matches a whole program
// argument, the part of an argument after its first "=", or the same of the "Param"
// preference. Substrings never match.
bool FullAccessGranted(const Security& security, std::span<const std::string> arguments,
                       std::string_view param_setting);

// How the file was opened, which narrows the stored rights for this session only.
struct AccessContext {
    bool full_access = false;
    // Opened read-only: modify data, create and delete variables and records are off,
    // whatever the rights say.
    bool read_only = false;
    // Opened through the menu: modify variable information follows modify data.
    bool variable_information_follows_data = false;
};

// Whether an operation governed by `right` may run now.
bool RightAllowed(const Security& security, const AccessContext& context, Right right);

// RightAllowed that tells the user which right forbids the operation. Every operation
// the rights govern calls it in the engine, whatever asked for it.
bool RequireRight(const Security& security, const AccessContext& context, Right right,
                  UserInterface& ui);

// The security dialog opens directly when the file has no password or full access was
// granted; otherwise only after the right password was typed ("Wrong password" if not).
bool SecurityDialogAllowed(const Security& security, const AccessContext& context);
bool CheckTypedPassword(const Security& security, std::string_view typed, UserInterface& ui);

enum class SecurityChangeResult { kApplied, kMismatch, kCancelled, kRefused, kFailed };

// OK of the security dialog. `new_password` is nullopt when the password was left as it
// was, else the new one (empty removes it); a new password must be typed a second time:
// `reentered` is that entry, nullopt when its dialog was cancelled. A mismatch shows
// "Wrong password" and changes nothing, so the dialog stays open.
SecurityChangeResult ApplySecurityChange(Security& security, const AccessRights& rights,
                                         const std::optional<std::string>& new_password,
                                         const std::optional<std::string>& reentered,
                                         UserInterface& ui);

// A double click on the group: all rights on when any is off, otherwise all off.
void ToggleAllRights(AccessRights& rights);

}  // namespace vorlant

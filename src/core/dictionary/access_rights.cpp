/*
 * Keeps a data file's seven access rights as flags, and its full-access password as a libsodium
 * password hash of the upper-cased text. Only hashes made with this file's cost limits are
 * accepted for verification. Whether an operation may run combines the stored rights with the
 * session's AccessContext: a read-only open forbids table writes, and full access overrides the
 * stored flags. RequireRight adds the error message, and the security dialog's OK replaces rights
 * and password together.
 */
#include "core/dictionary/access_rights.h"

#include <sodium.h>

#include <algorithm>
#include <vector>

#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"

namespace vorlant {
namespace {

constexpr int kTextWrongPassword = 632;
constexpr int kTextWrongReenteredPassword = 957;

// Hash cost: libsodium's setting for interactive logins. A stored hash with other
// settings is refused, so a crafted file cannot make verification arbitrarily costly.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// RightCaption indexes this array by the Right value, so the captions must stay in the enum's
// order.
constexpr std::array<std::string_view, kRightCount> kCaptions = {"&Modify data ",
                                                                 "&Create new variables",
                                                                 "&Delete existing variables",
                                                                 "Create &new records",
                                                                 "Delete &existing records",
                                                                 "&Print or export data base",
                                                                 "Modify variable information"};

// What a file opened read-only cannot do: the four rights below modify data change the
// table as much as it does.
bool WritesTheTable(Right right) {
    return right == Right::kModifyData || right == Right::kCreateVariables ||
           right == Right::kDeleteVariables || right == Right::kCreateRecords ||
           right == Right::kDeleteRecords;
}

bool SodiumReady() {
    // The local static runs sodium_init once and caches the outcome. sodium_init returns 0, or 1
    // when already initialised, and -1 on failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool IsOwnHash(std::string_view slot) {
    // crypto_pwhash_STRBYTES counts the terminating NUL, so a slot this long cannot be a hash. It
    // is refused before being copied into the NUL-terminated string the C call needs.
    if (slot.size() >= crypto_pwhash_STRBYTES) return false;
    std::string text(slot);
    // needs_rehash returns 0 only for a well-formed hash made with exactly these limits. It
    // returns 1 for other settings and -1 for text that is not a hash.
    return SodiumReady() && crypto_pwhash_str_needs_rehash(text.c_str(), kOpsLimit, kMemLimit) == 0;
}

// The texts that may carry the password: the whole text and what follows its first "=".
void AddCandidates(std::string_view text, std::vector<std::string>& candidates) {
    if (!text.empty()) candidates.emplace_back(text);
    std::size_t equal = text.find('=');
    // "PW=secret" gives "PW=secret" and "secret". "X=" gives only "X=", since nothing follows the
    // "=".
    if (equal != std::string_view::npos && equal + 1 < text.size()) {
        candidates.emplace_back(text.substr(equal + 1));
    }
}

}  // namespace

std::string AccessRights::Flags() const {
    std::string flags;
    // One character per right, in enum order, for example "1111101".
    for (bool value : allowed) flags.push_back(value ? '1' : '0');
    return flags;
}

AccessRights AccessRights::FromFlags(std::string_view text) {
    AccessRights rights;
    for (std::size_t i = 0; i < rights.allowed.size(); ++i) {
        // Missing positions count as allowed, and any character but '1' forbids. FromFlags("10")
        // turns only "create variables" off.
        rights.allowed[i] = i >= text.size() || text[i] == '1';
    }
    return rights;
}

std::string_view RightCaption(Right right) {
    return kCaptions[static_cast<std::size_t>(right)];
}

std::optional<std::string> HashPassword(std::string_view password) {
    // An empty password gives an empty slot, which HasPassword reads as no password.
    if (password.empty()) return std::string();
    if (!SodiumReady()) return std::nullopt;
    // The text is upper-cased so that PasswordMatches, which upper-cases the same way, ignores
    // letter case.
    std::string upper = UpperCaseName(password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, upper.data(), upper.size(), kOpsLimit, kMemLimit) != 0) {
        return std::nullopt;
    }
    // Only the upper-cased copy holds the plain text, so it is wiped before returning.
    sodium_memzero(upper.data(), upper.size());
    return std::string(hash);
}

bool PasswordMatches(std::string_view slot, std::string_view candidate) {
    // An empty candidate, or a slot not made here, is refused before paying for a verification.
    if (candidate.empty() || !IsOwnHash(slot)) return false;
    std::string text(slot);
    std::string upper = UpperCaseName(candidate);
    bool matches = crypto_pwhash_str_verify(text.c_str(), upper.data(), upper.size()) == 0;
    sodium_memzero(upper.data(), upper.size());
    return matches;
}

bool FullAccessGranted(const Security& security, std::span<const std::string> arguments,
                       std::string_view param_setting) {
    // Without a password, or with a foreign slot, no argument is hashed at all.
    if (!security.HasPassword() || !IsOwnHash(security.password_slot)) return false;
    std::vector<std::string> candidates;
    for (const std::string& argument : arguments) AddCandidates(argument, candidates);
    AddCandidates(param_setting, candidates);
    for (std::string& candidate : candidates) candidate = UpperCaseName(candidate);
    std::sort(candidates.begin(), candidates.end());
    // Upper-casing, sorting and removing duplicates costs one verification per distinct text. The
    // arguments "pw" and "X=PW" both give "PW", which is checked once.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    bool granted = std::any_of(candidates.begin(), candidates.end(), [&](const std::string& c) {
        return PasswordMatches(security.password_slot, c);
    });
    // Every candidate is wiped before the vector frees it, whether or not one matched.
    for (std::string& candidate : candidates) sodium_memzero(candidate.data(), candidate.size());
    return granted;
}

bool RightAllowed(const Security& security, const AccessContext& context, Right right) {
    if (right == Right::kModifyVariableInformation && context.variable_information_follows_data) {
        // After this remap, a read-only file opened through the menu also refuses
        // variable-information changes, because modify data writes the table.
        right = Right::kModifyData;
    }
    if (context.read_only && WritesTheTable(right)) return false;
    // Full access overrides the stored flags but not the read-only check above.
    return context.full_access || security.rights.Allows(right);
}

bool RequireRight(const Security& security, const AccessContext& context, Right right,
                  UserInterface& ui) {
    if (RightAllowed(security, context, right)) return true;
    std::string caption(RightCaption(right));
    // "&Modify data " loses its "&" and trailing space, giving "Security options - Modify data".
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    while (!caption.empty() && caption.back() == ' ') caption.pop_back();
    ui.ShowError("Security options - " + caption);
    return false;
}

bool SecurityDialogAllowed(const Security& security, const AccessContext& context) {
    return !security.HasPassword() || context.full_access;
}

bool CheckTypedPassword(const Security& security, std::string_view typed, UserInterface& ui) {
    // A typed password that is empty, or checked against a foreign slot, always fails here.
    if (PasswordMatches(security.password_slot, typed)) return true;
    ui.ShowError(CatalogueText(kTextWrongPassword));
    return false;
}

SecurityChangeResult ApplySecurityChange(Security& security, const AccessRights& rights,
                                         const std::optional<std::string>& new_password,
                                         const std::optional<std::string>& reentered,
                                         UserInterface& ui) {
    // The work is done on a copy, so a cancel, mismatch or hashing failure leaves `security`
    // unchanged.
    std::string slot = security.password_slot;
    if (new_password) {
        if (!reentered) return SecurityChangeResult::kCancelled;
        // The comparison ignores letter case, matching how passwords are stored.
        if (UpperCaseName(*new_password) != UpperCaseName(*reentered)) {
            ui.ShowError(CatalogueText(kTextWrongReenteredPassword));
            return SecurityChangeResult::kMismatch;
        }
        // An empty new password hashes to an empty slot, which removes the password.
        std::optional<std::string> hash = HashPassword(*new_password);
        if (!hash) return SecurityChangeResult::kFailed;
        slot = std::move(*hash);
    }
    // The rights are applied even when the password was left as it was.
    security.rights = rights;
    security.password_slot = std::move(slot);
    return SecurityChangeResult::kApplied;
}

void ToggleAllRights(AccessRights& rights) {
    bool any_off = std::any_of(rights.allowed.begin(), rights.allowed.end(),
                               [](bool allowed) { return !allowed; });
    // With every right on, any_off is false and all go off. With one off, all go on.
    rights.allowed.fill(any_off);
}

}  // namespace vorlant

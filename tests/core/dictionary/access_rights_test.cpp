/*
 * Tests the access-rights model of a data dictionary: a seven-flag rights string, a salted
 * Argon2id password hash, and the checks that combine them. Protected() builds one shared Security
 * that has a password and has deleting variables turned off, and most tests read it. RightAllowed
 * and RequireRight weigh that Security against an AccessContext that says whether full access is
 * held and how the file was opened. The dialog helpers check a typed password and apply changes to
 * rights and password. RecordingUserInterface keeps every message shown, so tests can count and
 * compare them.
 */
#include "core/dictionary/access_rights.h"

#include <gtest/gtest.h>

#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

// Hashing is deliberately slow; one hash serves the whole suite.
const Security& Protected() {
    // The lambda runs once, on the first call; every later call returns the same static object, so
    // all tests see the same slot and the same salt.
    static const Security security = [] {
        Security s;
        // value() takes the hash out of the result HashPassword returns, so the suite relies on
        // hashing this password succeeding.
        s.password_slot = HashPassword("Secret").value();
        s.rights.Set(Right::kDeleteVariables, false);
        return s;
    }();
    return security;
}

TEST(AccessRightsTest, FlagsRoundTrip) {
    AccessRights rights;
    // A default AccessRights allows all seven rights; Flags() writes one character per right, and
    // kCreateVariables is the second, as the next check shows.
    EXPECT_EQ(rights.Flags(), "1111111");
    rights.Set(Right::kCreateVariables, false);
    EXPECT_EQ(rights.Flags(), "1011111");
    // A short string leaves the missing rights at their default of allowed: "10" sets the first
    // right on and the second off, and the other five stay 1, giving 1011111 again.
    EXPECT_EQ(AccessRights::FromFlags("10"), rights);
    EXPECT_EQ(AccessRights::FromFlags("1x11111").Flags(), "1011111");  // only "1" allows
}

// The password is never kept in the clear: the slot holds a salted hash.
TEST(PasswordTest, StoredAsASaltedHash) {
    const std::string& slot = Protected().password_slot;
    // rfind from position 0 only looks at the start, so a result of 0 means the slot begins with
    // the Argon2id tag.
    EXPECT_EQ(slot.rfind("$argon2id$", 0), 0u);
    // The slot must not hold the password in its upper-case form, which is the form that gets
    // hashed.
    EXPECT_EQ(slot.find("SECRET"), std::string::npos);
    EXPECT_LT(slot.size(), 100u);
    EXPECT_NE(HashPassword("Secret").value(), slot);  // salted: never the same twice
    // Matching folds case, so "secret" passes against a hash made from "Secret".
    EXPECT_TRUE(PasswordMatches(slot, "secret"));     // kept in upper case
    EXPECT_FALSE(PasswordMatches(slot, "Secret1"));
    EXPECT_FALSE(PasswordMatches(slot, ""));
    // An empty password hashes to an empty slot, which is how "no password" is stored.
    EXPECT_EQ(HashPassword("").value(), "");
}

// Regression: full access was granted when the password occurred anywhere inside an
// argument or the "Param" setting.
TEST(PasswordTest, FullAccessNeedsAWholeArgumentOrTheValueAfterEquals) {
    // Each case gives the command-line arguments, the Param setting text and whether full access
    // should follow.
    struct Case {
        std::vector<std::string> arguments;
        const char* param;
        bool granted;
    };
    // Accepted cases: a whole argument equal to the password in any case, or the part after = in
    // an argument or in Param. Refused cases: the password inside a longer word, the password
    // before the =, and no input at all.
    const Case cases[] = {
        {{"data.dbf", "secret"}, "", true},
        {{"PASSWORD=Secret"}, "", true},
        {{}, "SECRET", true},
        {{}, "key=secret", true},
        {{"xsecretx"}, "", false},
        {{"data.dbf"}, "TOPSECRET", false},
        {{"SECRET=x"}, "", false},
        {{}, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FullAccessGranted(Protected(), c.arguments, c.param), c.granted) << c.param;
    }
    Security open;
    // A Security with no password grants no full access, whatever is passed in.
    EXPECT_FALSE(FullAccessGranted(open, std::vector<std::string>{"anything"}, "anything"));
}

// A value scrambled by another program cannot be checked, so it grants nothing.
TEST(PasswordTest, ForeignValuesNeverMatch) {
    Security foreign;
    foreign.password_slot = "X\x7f{Qz";
    // The scrambled value itself, given as argument, as Param and as candidate, still matches
    // nothing.
    EXPECT_FALSE(FullAccessGranted(foreign, std::vector<std::string>{"X\x7f{Qz"}, "X\x7f{Qz"));
    EXPECT_FALSE(PasswordMatches(foreign.password_slot, foreign.password_slot));
    // A hash with other cost settings is refused before any costly work.
    EXPECT_FALSE(PasswordMatches(
        "$argon2id$v=19$m=4194304,t=100,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA", "A"));
}

TEST(RightAllowedTest, RightsFullAccessAndHowTheFileWasOpened) {
    const Security& security = Protected();
    AccessContext plain;
    EXPECT_TRUE(RightAllowed(security, plain, Right::kCreateVariables));
    EXPECT_FALSE(RightAllowed(security, plain, Right::kDeleteVariables));
    // Full access overrides the rights flags, so the right that Protected() turns off is allowed.
    AccessContext full{.full_access = true};
    EXPECT_TRUE(RightAllowed(security, full, Right::kDeleteVariables));

    // Opening read-only removes the rights that change data, variables or records, even with full
    // access, but printing and editing variable information stay allowed.
    AccessContext read_only{.full_access = true, .read_only = true};
    EXPECT_FALSE(RightAllowed(security, read_only, Right::kModifyData));
    EXPECT_FALSE(RightAllowed(security, read_only, Right::kCreateVariables));
    EXPECT_FALSE(RightAllowed(security, read_only, Right::kDeleteRecords));
    EXPECT_TRUE(RightAllowed(security, read_only, Right::kPrintExport));
    EXPECT_TRUE(RightAllowed(security, read_only, Right::kModifyVariableInformation));
    // Once variable information follows the data, it counts as data, and read-only blocks it too.
    read_only.variable_information_follows_data = true;
    EXPECT_FALSE(RightAllowed(security, read_only, Right::kModifyVariableInformation));

    testing::RecordingUserInterface ui;
    // A refusal adds exactly one message naming the right; a granted right adds none, so the count
    // is still 1 afterwards.
    EXPECT_FALSE(RequireRight(security, plain, Right::kDeleteVariables, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Security options - Delete existing variables");
    EXPECT_TRUE(RequireRight(security, plain, Right::kModifyData, ui));
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST(SecurityDialogTest, OpensDirectlyOnlyWithoutPasswordOrWithFullAccess) {
    testing::RecordingUserInterface ui;
    // The dialog opens directly only when no password is set or full access is held; otherwise the
    // password must be typed and checked.
    EXPECT_TRUE(SecurityDialogAllowed(Security{}, AccessContext{}));
    EXPECT_FALSE(SecurityDialogAllowed(Protected(), AccessContext{}));
    EXPECT_TRUE(SecurityDialogAllowed(Protected(), AccessContext{.full_access = true}));
    // Typed passwords also compare without case; only the failed check shows "Wrong password".
    EXPECT_TRUE(CheckTypedPassword(Protected(), "SECRET", ui));
    EXPECT_FALSE(CheckTypedPassword(Protected(), "guess", ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Wrong password");
}

TEST(SecurityDialogTest, ChangedPasswordMustBeTypedTwice) {
    testing::RecordingUserInterface ui;
    Security security;
    AccessRights rights;
    rights.Set(Right::kPrintExport, false);

    // A mismatch shows the wrong-password message, and a cancelled confirmation (nullopt) shows
    // nothing, which is why one message is expected after both calls.
    EXPECT_EQ(ApplySecurityChange(security, rights, "abc", "abd", ui),
              SecurityChangeResult::kMismatch);
    EXPECT_EQ(ApplySecurityChange(security, rights, "abc", std::nullopt, ui),
              SecurityChangeResult::kCancelled);
    EXPECT_EQ(security, Security{});  // nothing changed while the dialog stays open
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Wrong password");

    // The confirmation is compared without case; a success stores both the new rights and a fresh
    // hash.
    EXPECT_EQ(ApplySecurityChange(security, rights, "abc", "ABC", ui),
              SecurityChangeResult::kApplied);
    EXPECT_EQ(security.rights, rights);
    EXPECT_TRUE(PasswordMatches(security.password_slot, "abc"));

    std::string slot = security.password_slot;
    // nullopt for both password fields leaves the stored hash as it is and only replaces the
    // rights.
    EXPECT_EQ(ApplySecurityChange(security, AccessRights{}, std::nullopt, std::nullopt, ui),
              SecurityChangeResult::kApplied);
    EXPECT_EQ(security.password_slot, slot);  // rights only
    // Two empty strings clear the password.
    EXPECT_EQ(ApplySecurityChange(security, AccessRights{}, "", "", ui),
              SecurityChangeResult::kApplied);
    EXPECT_FALSE(security.HasPassword());
}

TEST(SecurityDialogTest, DoubleClickTogglesAllRights) {
    AccessRights rights;
    // From all on, toggling gives all off; from a mix with one right on, it gives all on.
    ToggleAllRights(rights);
    EXPECT_EQ(rights.Flags(), "0000000");
    rights.Set(Right::kPrintExport, true);
    ToggleAllRights(rights);
    EXPECT_EQ(rights.Flags(), "1111111");
}

}  // namespace
}  // namespace vorlant

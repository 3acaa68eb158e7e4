#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Core/Promise.h"

namespace engine {

// The phone platform's game services as a local service of our own: the
// accounts of this device (name and avatar), sign-in of one of them,
// one-time server codes that the backend verifies (signed with a key kept
// beside the accounts, short-lived, good once) and each account's
// achievements. Everything is stored under one folder of the data folder.
// Tests choose what a sign-in answers, including never answering.
class PlatformGameServices {
public:
    enum class SignInStatus { Success, Canceled, NetworkError, InternalError, Silent };
    static const char* StatusName(SignInStatus status);
    static bool TryParseStatus(const std::string& name, SignInStatus& out);

    struct Account {
        std::string id;
        std::string name;
        // A plain file name the local service serves, or empty.
        std::string avatar;
    };
    struct Achievement {
        bool unlocked = false;
        int steps = 0;
    };

    explicit PlatformGameServices(std::string folder);

    static PlatformGameServices* Current();
    static void Bind(PlatformGameServices* services);

    // Reads the accounts (making a first one when there are none) and the
    // signing key (made on first use, owner-only). False with a reason.
    bool Load(std::string& error);
    const std::string& Folder() const { return _folder; }
    const std::string& SigningKey() const { return _key; }
    static std::string KeyFileName() { return "server-code.key"; }

    // What the next sign-ins answer and who signs in.
    void SetSignInResult(SignInStatus status) { _nextStatus = status; }
    bool SetSignedInAccount(const std::string& accountId);
    void AddAccount(Account account);
    void SetAvatarBaseUrl(std::string url) { _avatarBaseUrl = std::move(url); }

    Promise<SignInStatus> Authenticate();
    bool IsAuthenticated() const { return _authenticated; }
    // One-time code for the backend, or "" when not authenticated.
    Promise<std::string> RequestServerSideAccess(bool forceRefreshToken);
    std::string UserName() const;
    std::string AccountId() const;
    std::string AvatarUrl() const;

    // The platform keeps totals; callbacks say whether it took the change.
    void UnlockAchievement(const std::string& id, std::function<void(bool)> onDone);
    void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> onDone);
    std::map<std::string, Achievement> Achievements(const std::string& accountId) const;
    int Calls() const { return _calls; }

private:
    const Account* SignedIn() const;
    bool WriteAccounts(std::string& error);
    bool ChangeAchievement(const std::string& id, const std::function<void(Achievement&)>& change);
    void Answer(std::function<void(bool)> onDone, bool ok);

    std::string _folder;
    std::string _key;
    std::vector<Account> _accounts;
    std::string _signedInId;
    std::string _avatarBaseUrl;
    SignInStatus _nextStatus = SignInStatus::Success;
    bool _authenticated = false;
    int _calls = 0;
};

}  // namespace engine

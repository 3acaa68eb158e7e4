#include "Engine/Online/PlatformGameServices.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/IO/FileSystem.h"
#include "Engine/IO/JsonNesting.h"
#include "Engine/Online/Crypto.h"
#include "Engine/Online/ServerAuthCode.h"

namespace engine {

namespace {
PlatformGameServices* currentServices = nullptr;
constexpr const char* AccountsFile = "accounts.json";
constexpr size_t MaxFileBytes = 1u << 20;

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool IsPlainFile(const std::string& name) {
    if (name.empty() || name.size() > 68 || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.';
        if (!plain) return false;
    }
    return name.size() > 4 && name.substr(name.size() - 4) == ".png";
}

const char* StatusNames[] = {"Success", "Canceled", "NetworkError", "InternalError", "Silent"};
}  // namespace

const char* PlatformGameServices::StatusName(SignInStatus status) { return StatusNames[static_cast<int>(status)]; }

bool PlatformGameServices::TryParseStatus(const std::string& name, SignInStatus& out) {
    for (int i = 0; i < 5; ++i) {
        if (name == StatusNames[i]) {
            out = static_cast<SignInStatus>(i);
            return true;
        }
    }
    return false;
}

PlatformGameServices::PlatformGameServices(std::string folder) : _folder(std::move(folder)) {}

PlatformGameServices* PlatformGameServices::Current() { return currentServices; }
void PlatformGameServices::Bind(PlatformGameServices* services) { currentServices = services; }

bool PlatformGameServices::Load(std::string& error) {
    if (!FileSystem::CreateDirectories(_folder, error)) return false;
    std::string keyPath = _folder + "/" + KeyFileName();
    if (FileSystem::Exists(keyPath)) {
        if (!FileSystem::ReadAll(keyPath, _key, error)) return false;
    }
    if (_key.size() < 32) {
        _key = Crypto::SecureRandomHex(32);
        if (!FileSystem::WriteAtomic(keyPath, _key, error, 0600)) return false;
    }
    _accounts.clear();
    std::string path = _folder + "/" + AccountsFile;
    if (FileSystem::Exists(path)) {
        std::string text;
        if (!FileSystem::ReadAll(path, text, error)) return false;
        nlohmann::json file = text.size() > MaxFileBytes || JsonNesting::Exceeds(text, 8)
                                  ? nlohmann::json(nullptr)
                                  : nlohmann::json::parse(text, nullptr, false);
        if (!file.is_object() || !file.contains("accounts") || !file["accounts"].is_array()) {
            error = path + " is not an accounts file";
            return false;
        }
        for (auto& entry : file["accounts"]) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("name") ||
                !entry["name"].is_string()) {
                error = path + " holds an account without id or name";
                return false;
            }
            Account account{entry["id"], entry["name"], entry.value("avatar", std::string())};
            if (!ServerAuthCode::IsPlainId(account.id)) {
                error = path + " holds an account id that is not a plain name";
                return false;
            }
            if (!account.avatar.empty() && !IsPlainFile(account.avatar)) account.avatar.clear();
            _accounts.push_back(std::move(account));
        }
        if (file.contains("signedIn") && file["signedIn"].is_string()) _signedInId = file["signedIn"];
    }
    if (_accounts.empty()) {
        _accounts.push_back({"player-" + Crypto::SecureRandomHex(6), "Mira", "Mira.png"});
        _signedInId = _accounts.front().id;
        return WriteAccounts(error);
    }
    if (!SignedIn()) _signedInId = _accounts.front().id;
    return true;
}

bool PlatformGameServices::WriteAccounts(std::string& error) {
    nlohmann::json accounts = nlohmann::json::array();
    for (auto& account : _accounts) {
        accounts.push_back({{"id", account.id}, {"name", account.name}, {"avatar", account.avatar}});
    }
    nlohmann::json file{{"signedIn", _signedInId}, {"accounts", accounts}};
    return FileSystem::WriteAtomic(_folder + "/" + AccountsFile, file.dump(1), error, 0600);
}

void PlatformGameServices::AddAccount(Account account) {
    for (auto& existing : _accounts) {
        if (existing.id == account.id) {
            existing = std::move(account);
            return;
        }
    }
    _accounts.push_back(std::move(account));
    std::string error;
    if (!WriteAccounts(error)) Log::Error("Could not keep the platform accounts: " + error);
}

bool PlatformGameServices::SetSignedInAccount(const std::string& accountId) {
    for (auto& account : _accounts) {
        if (account.id != accountId) continue;
        _signedInId = accountId;
        _authenticated = false;
        std::string error;
        if (!WriteAccounts(error)) Log::Error("Could not keep the platform accounts: " + error);
        return true;
    }
    return false;
}

const PlatformGameServices::Account* PlatformGameServices::SignedIn() const {
    for (auto& account : _accounts) {
        if (account.id == _signedInId) return &account;
    }
    return nullptr;
}

Promise<PlatformGameServices::SignInStatus> PlatformGameServices::Authenticate() {
    Promise<SignInStatus> answer;
    SignInStatus status = SignedIn() ? _nextStatus : SignInStatus::InternalError;
    _authenticated = status == SignInStatus::Success;
    if (status == SignInStatus::Silent) return answer;
    // The platform answers through a callback, on a later frame.
    Scheduler::Current().Post([answer, status]() mutable { answer.TrySetResult(status); });
    return answer;
}

Promise<std::string> PlatformGameServices::RequestServerSideAccess(bool) {
    Promise<std::string> answer;
    std::string code;
    if (_authenticated && SignedIn()) code = ServerAuthCode::Issue(_key, SignedIn()->id, NowSeconds());
    Scheduler::Current().Post([answer, code]() mutable { answer.TrySetResult(code); });
    return answer;
}

std::string PlatformGameServices::UserName() const {
    const Account* account = SignedIn();
    return _authenticated && account ? account->name : "";
}

std::string PlatformGameServices::AccountId() const {
    const Account* account = SignedIn();
    return _authenticated && account ? account->id : "";
}

std::string PlatformGameServices::AvatarUrl() const {
    const Account* account = SignedIn();
    if (!_authenticated || !account || account->avatar.empty() || _avatarBaseUrl.empty()) return "";
    return _avatarBaseUrl + "/avatars/" + account->avatar;
}

bool PlatformGameServices::ChangeAchievement(const std::string& id, const std::function<void(Achievement&)>& change) {
    const Account* account = SignedIn();
    if (!_authenticated || !account || id.empty() || id.size() > 128) return false;
    auto all = Achievements(account->id);
    change(all[id]);
    nlohmann::json file = nlohmann::json::object();
    for (auto& [key, state] : all) file[key] = {{"unlocked", state.unlocked}, {"steps", state.steps}};
    std::string error;
    if (!FileSystem::WriteAtomic(_folder + "/achievements-" + account->id + ".json", file.dump(1), error, 0600)) {
        Log::Error("Could not keep the achievements: " + error);
        return false;
    }
    return true;
}

void PlatformGameServices::Answer(std::function<void(bool)> onDone, bool ok) {
    ++_calls;
    if (!onDone) return;
    Scheduler::Current().Post([onDone = std::move(onDone), ok] { onDone(ok); });
}

void PlatformGameServices::UnlockAchievement(const std::string& id, std::function<void(bool)> onDone) {
    Answer(std::move(onDone), ChangeAchievement(id, [](Achievement& state) { state.unlocked = true; }));
}

void PlatformGameServices::IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> onDone) {
    Answer(std::move(onDone), steps >= 0 && ChangeAchievement(id, [steps](Achievement& state) { state.steps += steps; }));
}

std::map<std::string, PlatformGameServices::Achievement> PlatformGameServices::Achievements(
    const std::string& accountId) const {
    std::map<std::string, Achievement> all;
    std::string text, error;
    if (!ServerAuthCode::IsPlainId(accountId)) return all;
    if (!FileSystem::ReadAll(_folder + "/achievements-" + accountId + ".json", text, error)) return all;
    auto file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object()) return all;
    for (auto& [key, state] : file.items()) {
        if (!state.is_object()) continue;
        all[key] = {state.value("unlocked", false), state.value("steps", 0)};
    }
    return all;
}

}  // namespace engine

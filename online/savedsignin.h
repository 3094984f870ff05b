#pragma once
// Start-up's decision about the saved sign-in, shared with the design suite
// through its native settings store (entries "token" and "loginPicKey").
#include <QString>

class QSettings;
class NetworkStatus;

enum class SavedSignIn {
    Complete,    // both entries present
    Incomplete,  // either entry missing: the saved user is forgotten
};

// Both entries must be non-empty texts; anything else is incomplete.
SavedSignIn classifySavedSignIn(const QString &token, const QString &loginPicKey);

// The design suite's store (organisation "halvora", application "corlinde").
// Its file is kept readable and writable by its owner only (0600): narrowed
// when opened, and made so before the first entry is written into it.
QSettings *openDesignSuiteStore();

// Reads UserToken and UserLoginPicKey from the store and decides:
// - complete: flag_autoLogin := online and no saved user (LoginStatus);
// - incomplete: the saved-user cache is deleted (RemoveUserInfo), both store
//   entries are written as empty texts, flag_autoLogin := false and
//   LoginStatus := false (the deleted user is not shown either).
// The network is asked only for a complete sign-in. Neither value is ever
// written to the diagnostic output.
void decideSavedSignIn(QSettings &suiteStore, const NetworkStatus &network);

// A successful sign-in with "Remember me": the design suite's "token" and
// "loginPicKey" (the sibling program reads them), the picture at
// UserThumbnailPath and the saved-user cache at UserInfoPath.
void rememberSignedInUser(QSettings &suiteStore);

// The sign-out: LoginStatus := false, the saved-user cache and picture are
// deleted and both design-suite entries become empty texts, which signs the
// design suite out as well. The other account globals keep their values.
void signOut(QSettings &suiteStore);

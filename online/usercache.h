#pragma once
// The saved-user cache: "UserInfo.ini" and the user's picture in the
// application-data folder, written when a user signs in with "Remember me".
#include <QImage>
#include <QString>

class QSettings;

extern QString UserName;
extern QString UserEmail;
extern QImage UserThumbnail;
extern QSettings *UserInfo;

// Loads the saved user from the cache file at `path`: UserName, UserEmail,
// UserThumbnailPath and UserThumbnail. True when a saved user was loaded
// (whether or not the picture loads; it is read within the limits of a
// member's picture and kept at the size it is shown). A path that is not a regular file, a
// file that cannot be read or parsed, or one without a user name counts as no
// saved user: nothing is read and no global changes.
bool CheckUserInfo(QString path);

// Writes "UserName", "UserEmail" and "thumbnail" (in this order) into the
// cache file at `path`, creating it when absent and keeping its other keys;
// UserInfo then holds that file. The file is on disk when this returns,
// readable by its owner alone.
void EditUserInfo(QString path, QString name, QString email, QString thumbnailPath);

// Saves the signed-in user for the next start: UserThumbnail as the picture
// at UserThumbnailPath, then the cache file at UserInfoPath (EditUserInfo).
// Both are readable by their owner alone; a link at either name is replaced,
// never written through.
void writeSavedUser();

// Deletes the cache file at UserInfoPath and the picture at
// UserThumbnailPath, each only when it is a regular file; failures are
// ignored and no global changes.
void RemoveUserInfo();

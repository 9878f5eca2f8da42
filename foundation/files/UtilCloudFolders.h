#pragma once
// The local folders that cloud-synchronisation clients keep in step with their services, where
// exports go to reach the cloud: the OneDrive folders that the environment names, and the Google
// Drive folders in the user's profile and the volumes labelled so. Every folder ends with a
// backslash; the searches keep no state, never fail, and may run on any thread.

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"

// Appends the personal and then the work OneDrive folder, each when its variable names a folder that
// exists; the array's count after.
int GetOneDriveFolders(CStringArray& folders);
// Appends the profile's sub-folders whose names begin with "Google Drive", then the first mount path
// of each volume whose label holds those words anywhere, case aside; how many it appended.
int GetGoogleDriveFolders(CStringArray& folders);
// Both searches into the one array; its count after.
int GetCloudFolderCount(CStringArray& folders);
// The folder at the index of a fresh search, empty when there are not that many.
CString GetOneDriveFolder(int index);
CString GetGoogleDriveFolder(int index);

#pragma once
// Whether a job-codes file offers the teachers' job codes as choices. The reports read those files;
// until they do, no file offers any and the job code is typed.

inline bool HasJobCodeFiles()
{
    return false;
}

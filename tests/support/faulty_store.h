// A test seam for the preferences store: while a FaultyStoreFiles lives, every SQLite file goes
// through a wrapper of the system's file layer that can pretend the disk is full, that files
// are read-only, or kill the process at the N-th write or sync (as a power cut or kill -9 would).
#pragma once

namespace testing_support {

struct StoreFaults {
    bool diskFull = false;   // every write fails as on a full disk
    bool readOnly = false;   // files open read-only, as on a read-only medium
    long killAtWrite = 0;    // > 0: SIGKILL at this write or sync, counted from 1
    long writes = 0;         // writes and syncs so far
};

class FaultyStoreFiles {
public:
    FaultyStoreFiles();   // becomes SQLite's default file layer
    ~FaultyStoreFiles();  // the system's again
    FaultyStoreFiles(const FaultyStoreFiles&) = delete;
    FaultyStoreFiles& operator=(const FaultyStoreFiles&) = delete;

    StoreFaults& faults();
};

}  // namespace testing_support

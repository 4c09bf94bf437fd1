#pragma once
// Where the files SQLite writes are not yet the device's storage. A browser keeps the file system
// in memory, and the page copies it to IndexedDB when told; on a desktop or a phone the file is
// the storage and there is nothing to do.
namespace rw {

// After every commit that reached the file.
void handFilesToDeviceStorage();

} // namespace rw

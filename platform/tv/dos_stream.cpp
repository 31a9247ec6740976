// SPDX-License-Identifier: BSD-2-Clause
#include "platform/tv/dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/file_search.h"

namespace {

bool ModeWrites(std::uint16_t mode) { return mode != stOpenRead; }

// A file without any write permission counts as read-only even for root,
// as a read-only file refuses every writer on the system the data files
// come from.
bool ReadOnlyFile(const struct stat& st) { return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0; }

}  // namespace

TDosStream::TDosStream(const std::string& fileName, std::uint16_t mode) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case stCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case stOpenRead: flags |= O_RDONLY; break;
    case stOpenWrite: flags |= O_WRONLY; break;
    case stOpen: flags |= O_RDWR; break;
    default: Error(stInitError, EINVAL); return;
  }
  // A file to read may come from the data directories; one to create or
  // write is always the name as given.
  const std::string resolved =
      mode == stOpenRead ? os::ResolveDataFileName(fileName) : os::ResolveFileName(fileName);
  const std::string& path = resolved.empty() ? fileName : resolved;

  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      Error(stInitError, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
      return;
    }
    // Checked before opening, since stCreate would empty the file.
    if (ModeWrites(mode) && ReadOnlyFile(st)) {
      Error(stInitError, EACCES);
      return;
    }
  }
  do {
    handle_ = ::open(path.c_str(), flags, 0666);
  } while (handle_ < 0 && errno == EINTR);
  if (handle_ < 0) Error(stInitError, errno);
}

TDosStream::~TDosStream() {
  if (handle_ >= 0) ::close(handle_);
}

std::size_t TDosStream::ReadAt(std::int64_t pos, void* buffer, std::size_t count) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(handle_, out + done, count - done, static_cast<off_t>(pos) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Error(stReadError, errno);
      break;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool TDosStream::WriteAt(std::int64_t pos, const void* buffer, std::size_t count) {
  const auto* in = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(handle_, in + done, count - done, static_cast<off_t>(pos) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Error(stWriteError, n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void TDosStream::Read(void* buffer, std::size_t count) {
  if (Status == stOk && ReadAt(pos_, buffer, count) == count) {
    pos_ += static_cast<std::int64_t>(count);
    return;
  }
  if (count > 0) std::memset(buffer, 0, count);
  Error(stReadError, 0);
}

void TDosStream::Write(const void* buffer, std::size_t count) {
  if (Status != stOk) return;
  if (WriteAt(pos_, buffer, count)) pos_ += static_cast<std::int64_t>(count);
}

void TDosStream::Seek(std::int64_t pos) {
  if (Status != stOk) return;
  if (pos < 0) {
    Error(stError, EINVAL);
    return;
  }
  pos_ = pos;
}

std::int64_t TDosStream::GetPos() { return Status == stOk ? pos_ : -1; }

std::int64_t TDosStream::GetSize() {
  if (Status != stOk) return -1;
  struct stat st {};
  if (::fstat(handle_, &st) != 0) {
    Error(stError, errno);
    return -1;
  }
  return st.st_size;
}

void TDosStream::Truncate() {
  if (Status != stOk) return;
  if (::ftruncate(handle_, static_cast<off_t>(pos_)) != 0) Error(stError, errno);
}

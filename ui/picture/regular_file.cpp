// SPDX-FileCopyrightText: 2026-2027 The netcost developers
//
// SPDX-License-Identifier: MIT

#include "picture/regular_file.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <QDir>
#include <string>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace netcost::picture {

namespace {

#ifdef Q_OS_WIN

// The path as CreateFileW takes it at any length, made as Qt makes the
// paths of its own files: the full path that Windows makes of it (which
// drops trailing dots and spaces, and resolves "." and ".."), after the
// prefix \\?\ (\\?\UNC\ for a share), which keeps it from being cut at
// MAX_PATH whatever the system's long-path setting.
QString longPathForm(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.startsWith(QLatin1String("\\\\?\\")) || native.startsWith(QLatin1String("\\\\.\\")))
        return native;
    const auto* const name = reinterpret_cast<const wchar_t*>(native.utf16());
    std::wstring full(MAX_PATH, L'\0');
    DWORD size = GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size >= full.size()) {
        full.resize(size);
        size = GetFullPathNameW(name, static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (size == 0 || size >= full.size()) return native;
    const QString absolute = QString::fromWCharArray(full.data(), static_cast<qsizetype>(size));
    if (absolute.startsWith(QLatin1String("\\\\"))) return QStringLiteral("\\\\?\\UNC\\") + absolute.mid(2);
    return QStringLiteral("\\\\?\\") + absolute;
}

// A descriptor of the C library for the file, or -1. Without
// FILE_FLAG_BACKUP_SEMANTICS a folder does not open; pipes, consoles and
// other devices open but are not disk files.
int openDescriptor(const QString& path) {
    const QString native = longPathForm(path);
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return -1;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) CloseHandle(handle);
    return descriptor;
}

void closeDescriptor(int descriptor) { _close(descriptor); }

#else

// A descriptor for the file, or -1. O_NONBLOCK keeps open(2) from waiting
// for the writer of a pipe; a regular file reads the same either way, so
// the flag is cleared once the file is known to be one.
int openDescriptor(const QString& path) {
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat status {};
    const int flags = fcntl(descriptor, F_GETFL);
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void closeDescriptor(int descriptor) { ::close(descriptor); }

#endif

}  // namespace

std::unique_ptr<QFile> openRegularFile(const QString& path) {
    if (path.isEmpty()) return nullptr;
    const int descriptor = openDescriptor(path);
    if (descriptor < 0) return nullptr;
    auto file = std::make_unique<QFile>();
    // Unbuffered: the checks jump from header to header, and a buffer would
    // read ahead at each jump.
    if (!file->open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        closeDescriptor(descriptor);
        return nullptr;
    }
    return file;
}

#ifdef Q_OS_WIN

bool sameFile(const QFile& one, const QFile& other) {
    const auto identify = [](const QFile& file, BY_HANDLE_FILE_INFORMATION& identity) {
        const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
        return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &identity) != 0;
    };
    BY_HANDLE_FILE_INFORMATION a{}, b{};
    return identify(one, a) && identify(other, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

#else

bool sameFile(const QFile& one, const QFile& other) {
    struct stat a {}, b {};
    return fstat(one.handle(), &a) == 0 && fstat(other.handle(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

#endif

}  // namespace netcost::picture

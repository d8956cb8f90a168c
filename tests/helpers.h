// SPDX-License-Identifier: MIT
// Small conversions the window tests share.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

/// A string written in the source as UTF-8.
inline QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

/// Bytes as QTest prints them on a mismatch.
inline QByteArray Bytes(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

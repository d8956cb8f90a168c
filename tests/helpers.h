// SPDX-License-Identifier: MIT
// Small conversions the window tests share.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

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

/// Types text the way a keyboard does: one key event with its text per character (QTest's
/// own key helpers take only Latin-1).
inline void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const int key = c == u'\n' ? Qt::Key_Return : 0;
        const QString t = c == u'\n' ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &release);
    }
}

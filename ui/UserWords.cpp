// SPDX-License-Identifier: MIT
#include "UserWords.h"

#include "UserWordList.h"

#include <QFile>
#include <QtDebug>

namespace kvelora {

QString UserWords::FilePath()
{
    return QFile::decodeName(QByteArray::fromStdString(UserWordsFile()));
}

std::vector<std::string> UserWords::Load()
{
    UserWordList list = ReadUserWords(UserWordsFile());
    // A list that is there and cannot be read does not keep the window from coming up.
    if (const std::string note = UserWordsNote(list); !note.empty())
        qWarning("%s", note.c_str());
    return std::move(list.words1251);
}

std::optional<QString> UserWords::Add(const std::string& word)
{
    const std::optional<UserWordsFailure> failure = AddUserWord(UserWordsFile(), word);
    if (!failure)
        return std::nullopt;
    const QString reason = QString::fromUtf8(failure->reason);
    return failure->reading
        ? QStringLiteral("Vlastní slovník %1 nejde přečíst: %2").arg(FilePath(), reason)
        : QStringLiteral("Slovo nejde uložit do vlastního slovníku %1: %2").arg(FilePath(), reason);
}

} // namespace kvelora

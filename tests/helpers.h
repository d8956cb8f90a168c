// SPDX-License-Identifier: MIT
// Small conversions and the answering of modal dialogs that the window tests share.
#pragma once

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QByteArray>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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

/// Runs what the last action set going without waiting on purpose: the events and queued
/// calls posted, those they post in turn, and the timers due now (the zero-interval rounds of
/// the marks). A test that sees something did not happen looks after this, not after a
/// guessed time.
inline void Flush()
{
    QCoreApplication::sendPostedEvents();
    QAbstractEventDispatcher* const loop = QAbstractEventDispatcher::instance();
    // Bounded, should something post itself for ever.
    for (int round = 0; round < 1000 && loop->processEvents(QEventLoop::AllEvents); ++round)
        QCoreApplication::sendPostedEvents();
}

// Answers the modal dialogs of a command, in the order they appear, and keeps what the
// message boxes said. A dialog nobody expected is rejected and reported.
class Answers {
public:
    using Answer = std::function<void(QWidget*)>;

    Answers(std::initializer_list<Answer> answers)
        : Answers(std::vector<Answer>(answers))
    {
    }
    explicit Answers(std::vector<Answer> answers)
        : pending_(std::move(answers))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
    }

    QStringList said;
    QStringList titles;
    int unexpected = 0;
    [[nodiscard]] bool allUsed() const { return pending_.empty(); }

    static Answer Button(const QString& text)
    {
        return [text](QWidget* w) {
            auto* const box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            for (QAbstractButton* const b : box->buttons())
                if (b->text() == text)
                    return b->click();
            QFAIL("no such button");
        };
    }
    static Answer Yes() { return Button(QStringLiteral("&Yes")); }
    static Answer No() { return Button(QStringLiteral("&No")); }
    static Answer Ok() { return Button(QStringLiteral("OK")); }
    static Answer Name(const QString& path)
    {
        return [path](QWidget* w) {
            auto* const dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it, QDialog does not
        };
    }
    /// Esc on the box, and the box closed by its frame: neither is a button.
    static Answer Esc()
    {
        return [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    }
    static Answer Close()
    {
        return [](QWidget* w) { w->close(); };
    }
    static Answer Cancel()
    {
        return [](QWidget* w) {
            auto* const dialog = qobject_cast<QDialog*>(w);
            QVERIFY(dialog);
            dialog->reject();
        };
    }

private:
    void Poll()
    {
        QWidget* const modal = QApplication::activeModalWidget();
        if (!modal || modal->property("answered").toBool() || !modal->isVisible())
            return;
        modal->setProperty("answered", true);
        if (auto* const box = qobject_cast<QMessageBox*>(modal)) {
            said << box->text();
            titles << box->windowTitle();
        }
        if (pending_.empty()) {
            ++unexpected;
            if (auto* const dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        const Answer next = pending_.front();
        pending_.erase(pending_.begin());
        next(modal);
    }

    std::vector<Answer> pending_;
    QTimer timer_;
};

#pragma once

// A read-only device over bytes that hands out at most `step` bytes per
// read, as a file on a slow network share may, so that a reader meets the
// end of a piece at every place the step puts it.
// Header-only so that the normal test build can use it without the fuzz tree.

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>

class TrickleDevice : public QIODevice
{
public:
    TrickleDevice(QByteArray data, qint64 step) : m_data(std::move(data)), m_step(step)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char *to, qint64 max) override
    {
        const qint64 count = std::min({max, m_step, m_data.size() - pos()});
        if (count > 0)
            std::memcpy(to, m_data.constData() + pos(), size_t(count));
        return count;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_step;
};

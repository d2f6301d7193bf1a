#pragma once

#include <QString>
#include <QStringList>

// An enum whose values the tool names in its options, files or outputs has
// beside it the list of its values in the order the tool lists them
// (kPalettes, kMeasurementKinds, ...) and NamesOf(value), whose `word` is
// the value's name there. These put the words of such a list together.

// The words of the values, in their order.
template <class Values>
QStringList WordsOf(const Values &values)
{
    QStringList words;
    for (const auto value : values)
        words << NamesOf(value).word;
    return words;
}

// "a, b oder c": one of the words, in a sentence.
QString OneOf(const QStringList &words);

#pragma once

// Configuration files at the limits of what the import takes (MAX_CONFIG_FILE_SIZE,
// MAX_CONFIG_GROUPS, MAX_CONFIG_KEYS), as an operator's backup of a large installation or a file
// made to hurt: tst_configfile checks that the import decides on each of them right, bench_config
// times the decision. Header only.

#include "app/configfile.h"

#include <QByteArray>
#include <QVector>

namespace largeconfigs {

// One group of one value, `size` bytes in all.
inline QByteArray iniOfSize(int size)
{
    QByteArray content = "[big]\nvalue=";
    content += QByteArray(size - content.size() - 1, 'a');
    content += '\n';
    return content;
}

// `count` groups of one key each, and the group "Normal".
inline QByteArray manyGroups(int count)
{
    QByteArray content = "[Normal]\nconfPath=\n";
    for (int g = 0; g < count; ++g)
        content += "[g" + QByteArray::number(g) + "]\nmatrixIp=10.0.0.1\n";
    return content;
}

// One group of `count` keys.
inline QByteArray manyKeys(int count)
{
    QByteArray content = "[AA]\n";
    for (int k = 0; k < count; ++k)
        content += "k" + QByteArray::number(k) + "=v\n";
    return content;
}

// 4 MB of groups without keys, then one group with a key.
inline QByteArray emptyGroupsThenOne()
{
    QByteArray content;
    for (int g = 0; content.size() < MAX_CONFIG_FILE_SIZE - 64; ++g)
        content += "[g" + QByteArray::number(g) + "]\n";
    return content + "[AA]\nname_1=x\n";
}

struct File
{
    const char* name;
    QByteArray content;
    bool taken; // imported, or refused
};

// The largest files of each kind the import decides on: those that take it longest.
inline QVector<File> largest()
{
    return {
        { "exactly at the size limit", iniOfSize(int(MAX_CONFIG_FILE_SIZE)), true },
        { "1000 groups beside Normal", manyGroups(MAX_CONFIG_GROUPS), true },
        { "as many keys as allowed", manyKeys(MAX_CONFIG_KEYS), true },
        { "4 MB of group lines without ]", QByteArray(int(MAX_CONFIG_FILE_SIZE) / 2, '[').replace("[", "[\n"), false },
        { "100 000 groups", manyGroups(100000), false },
        { "1001 groups beside Normal", manyGroups(MAX_CONFIG_GROUPS + 1), false },
        { "4 MB of groups without keys, then one group", emptyGroupsThenOne(), false },
        { "one key too many", manyKeys(MAX_CONFIG_KEYS + 1), false },
        { "4 MB of keys", manyKeys(400000).left(int(MAX_CONFIG_FILE_SIZE)), false },
    };
}

} // namespace largeconfigs

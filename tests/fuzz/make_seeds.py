#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into corpus/<target>/ (run once; the seeds are
committed). Built from the wire description: state packet, discovery reply, frames, texts."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def channel_word(audio_open, audio_inside, mode, resolution, card_type, state):
    return (audio_open & 3) | (audio_inside & 3) << 2 | (mode & 7) << 4 | (resolution & 0x3F) << 7 \
        | (card_type & 0x3F) << 13 | (state & 7) << 19


def state_packet(model, ports):
    b = bytearray(1424)
    b[0] = model
    struct.pack_into("<H", b, 2, 365)
    b[4] = 5
    for i in range(4):
        b[8 + i] = 6
    for i in range(36):
        b[12 + 2 * i] = 0 if i < 6 else 255
        b[13 + 2 * i] = 60 if i == 0 else 0
    for k in range(ports):
        b[84 + k] = (k * 7) % ports + 1
    b[228:232] = bytes([192, 168, 1, 10])
    b[232:236] = bytes([255, 255, 255, 0])
    b[236:240] = bytes([192, 168, 1, 1])
    b[246], b[247], b[248] = 1, 1, 0
    b[249:257] = b"SN000123"
    for k in range(ports):
        struct.pack_into("<I", b, 272 + 4 * k, channel_word(2, 1, 1, 31, 7, 1))
        struct.pack_into("<I", b, 848 + 4 * k, channel_word(0, 0, 3, 0, 22 if k % 2 else 28, 2))
    return bytes(b)


def record(data):
    return struct.pack(">H", len(data)) + data


def discovery_reply(host, dev, model_text, mac, port, host_raw=None):
    b = bytearray(240)
    h = host_raw if host_raw is not None else host.encode("utf-8")
    b[8:8 + min(len(h), 48)] = h[:48]
    d = dev.encode("utf-8")[:64]
    b[56:56 + len(d)] = d
    t = model_text.encode("utf-8")[:96]
    b[120:120 + len(t)] = t
    m = mac.encode("utf-8")[:20]
    b[216:216 + len(m)] = m
    struct.pack_into("<i", b, 236, port)
    return bytes(b)


# State packet decoder.
put("fuzz_statepacket", "zmx3600", state_packet(2, 36))
put("fuzz_statepacket", "var14400", state_packet(0, 144))
put("fuzz_statepacket", "all-ones", b"\xff" * 1424)
put("fuzz_statepacket", "short", state_packet(4, 8)[:300])
put("fuzz_statepacket", "one-byte-more", state_packet(4, 8) + b"\x00")

# The link's read path: records written one after the other.
put("fuzz_linkread", "packet", record(state_packet(2, 36)))
put("fuzz_linkread", "packet-then-reply", record(state_packet(4, 8)) + record(b"OK"))
put("fuzz_linkread", "split-packet", record(state_packet(3, 20)[:1000]) + record(state_packet(3, 20)[1000:]))
put("fuzz_linkread", "two-packets-at-once", record(state_packet(1, 72) * 2))

# Operator text.
for name, text in [("frame", "3e000f00030001010c110100aa01aa02aa3c"),
                   ("spaced", "3E 00 0F 00\n03 00 01\t01"),
                   ("odd", "abc"),
                   ("not-hex", "zz-QX-MAT-getmatrixstate"),
                   ("address", "192.168.001.010"),
                   ("resolution", "1920x1080p60Hz"),
                   ("chinese", "大厅矩阵")]:
    put("fuzz_hextext", name, text)

# Discovery replies: the first byte picks the sender.
put("fuzz_discovery", "zmx3600", b"\x01" + discovery_reply("hall", "hall", "ZMX3600 Matrix", "00:11:22:33:44:55", 5000))
put("fuzz_discovery", "no-mac", b"\x02" + discovery_reply("stage", "stage", "ZMX800 Matrix", "", 20000))
put("fuzz_discovery", "blank-mac", b"\x03" + discovery_reply("x", "x", "VAR14400 Matrix", "   ", 1001))
put("fuzz_discovery", "full-slots", b"\x04" + discovery_reply("", "d" * 64, "ZMX7200 Matrix" + "m" * 82, "a/b\\c" + "f" * 15, 49999,
                                                               host_raw=b"H" * 48))
put("fuzz_discovery", "gbk-name", b"\x05" + discovery_reply("", "", "ZMX2000 Matrix", "aa:bb", 6000,
                                                              host_raw="大厅矩阵".encode("gb18030")))
put("fuzz_discovery", "longer", b"\x06" + discovery_reply("a", "b", "ZMX3600 Matrix", "m", 5000) + b"tail")
put("fuzz_discovery", "short", b"\x07" + discovery_reply("a", "b", "ZMX3600 Matrix", "m", 5000)[:100])

# Presets in the configuration file (group AA).
put("fuzz_presets", "eight-port", "[AA]\nmatrixIp=127.0.0.1\nname_1=早会\ndata_1=1 2 3 4 5 6 7 8 \n"
    "name_2=晚会\ndata_2=2 2 0 1 0 0 0 0 \nname_10=十\ndata_10=8 7 6 5 4 3 2 1 \n")
put("fuzz_presets", "full-routing", "[AA]\nname_1=all\ndata_1=" + " ".join(str(k % 145) for k in range(144)) + " \n")
put("fuzz_presets", "odd-keys", "[AA]\nname_0=zero\nname_101=over\nname_-1=neg\nname_x=x\nname_5=five\n"
    "data_5=1 x 3\nname_6=six\ndata_6=+1 -2 99999999999 0\n[BB]\nname_1=other\n")
put("fuzz_presets", "escaped", "[AA]\nname_1=\"a, b\"\ndata_1=\"1 2\", 3\nname_2=%U5927\n")

# Channel names in the configuration file (group AA).
put("fuzz_channelnames", "names", "[AA]\ninChannelName=输入A;输入B;;D;\noutChannelName=甲;乙;丙;丁;戊;己;庚;辛;\n")
put("fuzz_channelnames", "too-many", "[AA]\ninChannelName=" + "n;" * 200 + "\noutChannelName=;\n")
put("fuzz_channelnames", "no-terminator", "[AA]\ninChannelName=only\noutChannelName=a;b\n")
put("fuzz_channelnames", "quoted", "[AA]\ninChannelName=\"a;b\", c;\noutChannelName=@Variant(\\0\\0\\0\\x7f)\n")

# Serialized lists whose forged count (0x7ffffff0 items) made Qt's reader abort on a failed
# allocation, hidden from a plain text search by a NUL byte before them or by an escaped "@". The
# import refuses each of them, so no configuration reaches the widgets.
FORGED_LIST = "Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xf0)"
FORGED_STRINGS = "Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xf0)"
put("fuzz_channelnames", "nul-before-variant", b"[AA]\ninChannelName=a;\x00;\noutChannelName=@" + FORGED_LIST.encode() + b"\n")
put("fuzz_channelnames", "hex-escaped-variant", "[AA]\ninChannelName=\\x40" + FORGED_STRINGS + "\n")
put("fuzz_channelnames", "octal-escaped-variant", "[AA]\noutChannelName=\\100" + FORGED_LIST + "\n")
put("fuzz_presets", "nul-before-variant", b"[AA]\nname_1=a\x00\ndata_1=@" + FORGED_STRINGS.encode() + b"\n")
put("fuzz_presets", "escaped-variant-in-list", "[AA]\nname_1=x, \\x40" + FORGED_LIST + "\n")
put("fuzz_presets", "escaped-variant-quoted", "[AA]\nname_1=\"\\100" + FORGED_STRINGS + "\"\n")

# A U+FEFF after a control character in a name: Qt's own codec writes the character escaped and
# the mark as its bytes, then reads those bytes back as a byte order mark and drops them, so a
# rename after the import changed the names. The configuration's codec writes it as an escape.
put("fuzz_channelnames", "byte-order-mark-after-control",
    b'[AA]\ninChannelName="aam[AA]\ninChannelName=n;\x01\x01\xef\xbb\xbfA]\noutCha~Cha~nelName=\\1;n;n;n;n;n;n;n;ibm3;n00V;n;naria;n')

# An empty group name ("[]"): Qt writes its keys without a group, where they met a key of the same
# name, and the save after the import failed. The import refuses it.
put("fuzz_channelnames", "empty-group-name",
    b"'[EEE[AA]Jinnyf7sEEEENelName=ony\nelName=ony\nounne|Name=onyf8\nyoutChame=ony[A\n\n[]AinC0annelName=only\noutChanne$Name=a;b\nEEEEEEEE`EEEEEEEEelName=nelName=only\noutsfntnelName=elName=on[AA[AA]nChann\\txff\\y\nelName=ony\nounne|Name==ony[A\n\n[]AinC0aGGGGGGGGGGGGGGGGGGGGGGnnelName=oxfnly0)\n")

# Names beyond the BMP (an emoji, CJK Extension B), as UTF-8 and as the escapes of their halves:
# Qt's own codec wrote nothing for them, and the rename after the import failed.
put("fuzz_channelnames", "beyond-the-bmp",
    "[AA]\ninChannelName=\"会议室😀;𠮷;A;\"\noutChannelName=\\xd83d\\xde00;\n")

# Commands to the simulated matrix: the first byte picks the model, then records.
def hexframe(text):
    return bytes.fromhex(text)


sim_cmds = {
    "texts": [b"QX-MAT-getmatrixstate", b"QX-MAT-1>2,3,4", b"QX-MAT-all>through", b"QX-MAT-preinstall-1-1,2,3,0",
              b"QX-MAT-close>1,2", b"QX-MAT-3>close", b"QX-MAT-setmatrixname-hall"],
    "frames": [hexframe("3e000f00030001010c110100aa01aa02aa3c"), hexframe("3e001000030001010c19010001aa05aa06aa3c"),
               hexframe("3e000a00030001010c0501aa3c"), hexframe("3e000b00030001010c030100aa3c"),
               hexframe("3e000c00030001010c12010350aa3c"), hexframe("3e000f00030001010c110100fc00aa00aa3c")],
    "mixed": [b"QX-MAT-getmatrixstate" + hexframe("3e000f00030001010c110100fa03aa00aa3c") + b"QX-MAT-2>1",
              b"\x00\x01garbage>", hexframe("3e000b0001000101000c0101aa3c")],
    "split-frame": [hexframe("3e000f0003000101"), hexframe("0c110100aa01aa02aa3c")],
}
for i, (name, records) in enumerate(sim_cmds.items()):
    put("fuzz_simcommands", name, bytes([i]) + b"".join(record(r) for r in records))

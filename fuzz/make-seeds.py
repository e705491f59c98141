#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<Target>/: small files of each
reader's format, valid ones and a few that stop at the usual refusals. Run again after changing it;
the files are kept in the repository so that the replay in CI needs nothing but the build."""
import os
import shutil
import struct

ROOT = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(ROOT, "corpus")
RESOURCES = os.path.join(os.path.dirname(ROOT), "resources")

seeds = {}


def seed(target, name, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    seeds.setdefault(target, {})[name] = data


PLIST_HEAD = '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'


def plist(body):
    return PLIST_HEAD + '<plist version="1.0">\n' + body + "\n</plist>\n"


status = plist("""<dict>
  <key>TITLE</key><string>Tea – 3 min</string>
  <key>LEFT</key><integer>-20</integer>
  <key>TOP</key><integer>44</integer>
  <key>WIDTH</key><integer>512</integer>
  <key>HEIGHT</key><integer>380</integer>
  <key>EVTSHOW</key><true/>
  <key>SELTMR</key><integer>2</integer>
  <key>SNDLOGDATE</key><real>1765700000.125</real>
  <key>wndIconX</key><integer>17</integer>
  <key>empty</key><key/>
</dict>""")
every_kind = plist("""<dict>
  <key>s</key><string>text &amp; more</string>
  <key>i</key><integer>9223372036854775807</integer>
  <key>r</key><real>-1.5e-3</real>
  <key>d</key><date>2024-03-10T12:00:00Z</date>
  <key>b</key><data>SGVsbG8gd29ybGQ=</data>
  <key>t</key><true/>
  <key>f</key><false/>
  <key>a</key><array><integer>1</integer><array><dict/></array><string/></array>
</dict>""")
for target in ("PropertyList", "ObjectPropertyList"):
    seed(target, "status.plist", status)
    seed(target, "every-kind.plist", every_kind)
    seed(target, "nested.plist", plist("<array>" * 20 + "<real>nan</real>" + "</array>" * 20))
    seed(target, "numbers.plist", plist("<array><integer>1e300</integer><real>+infinity</real><integer>-2147483649</integer><date>9999-12-31T23:59:59Z</date></array>"))
    seed(target, "no-value.plist", plist("<dict><key>alone</key></dict>"))
    seed(target, "not-xml.plist", "<plist><dict>")
defaults = os.path.join(RESOURCES, "defaults.plist")
if os.path.exists(defaults):
    seed("PropertyList", "defaults.plist", open(defaults, "rb").read())


def action(name, params, tag="ACTION"):
    body = "".join("<%s>%s</%s>" % (k, v, k) for k, v in params)
    return '<%s NAME="%s">%s</%s>' % (tag, name, body, tag)


sound = action("PlaySystemSound", [("URL", "/usr/share/sounds/bell.oga"), ("LOGF", ""), ("BEEP", "True"),
                                   ("ALRT", "False"), ("ALRTMSG", "^0 - Action Done"), ("TIME", "600"), ("DATE", "0")])
combo = ('<ACTION NAME="CombinedAction"><URL>'
         + action("ActionNone", [("TIME", "5")], "Action_001")
         + action("ActionShellExec", [("URL", "/bin/true"), ("SHPM", "x")], "Action_002")
         + '<Action_003 NAME="CombinedAction"><URL>' + action("ActionNone", [], "Action_001") + "</URL></Action_003>"
         + "</URL><BEEP>True</BEEP><TIME>90</TIME></ACTION>")


def settings(service, status_body, actions=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<TIMERSERVICE NAME="%s">\n  <STATUS>\n    '
            '<tmrAttributes value="5"/>\n    <DefaultTime value="600"/>\n    %s\n  </STATUS>\n%s</TIMERSERVICE>\n'
            % (service, status_body, actions))


services = [(b"\x00", "Chronometer"), (b"\x01", "CountDown"), (b"\x02", "Alarm Clock"), (b"\x03", "Simple Clock")]
for prefix, service in services:
    key = service.replace(" ", "")
    seed("TimerSettings", key + "-sound", prefix + settings(service, sound).encode())
    seed("TimerSettings", key + "-combo", prefix + settings(
        service, '<Ticker NAME="PlaySystemSound"><URL>/x.oga</URL><TIME>60</TIME></Ticker>' + combo,
        "  <ACTIONSLIST>" + sound + combo + "</ACTIONSLIST>\n").encode())
seed("TimerSettings", "alarm-date", b"\x02" + settings("Alarm Clock", action("ActionNone", [("DATE", "1765700000"), ("TIME", "0")])).encode())
seed("TimerSettings", "actions-list", b"\x01" + ("<ACTIONSLIST>" + sound + combo + "</ACTIONSLIST>").encode())

seed("Action", "sound.xml", '<?xml version="1.0"?>\n<rootAction>' + sound + "</rootAction>")
seed("Action", "combo.xml", combo)
for name, params in [("ActionShellExec", [("URL", "/bin/echo"), ("SHPM", "hi")]),
                     ("ShowUrlHTTP", [("URL", "https://example.org/")]),
                     ("ActionSpeak", [("URL", "Time is up"), ("VOIC", "default")]),
                     ("ActionPing", [("URL", "localhost"), ("TIME", "1e300")]),
                     ("ActionLaunch", [("URL", "/usr/bin/true"), ("DATE", "-1e300")]),
                     ("iTunesActionVolume", [("URL", "50")]),
                     ("ShowUrlMAIL", [("URL", "someone@example.org"), ("SUBJ", "Log")]),
                     ("LogStatus", [("URL", "")]),
                     ("PlaySound", [("URL", "/usr/share/sounds/bell.oga"), ("LOOP", "3")]),
                     ("ActionSpeakTime", [("TIME", "nan")])]:
    seed("Action", name + ".xml", action(name, params))

# Previous preference files: section bodies, then the directory (name, end offset), big-endian,
# texts with the halves of every byte exchanged.


def swapped(data):
    return bytes(((b << 4) | (b >> 4)) & 0xFF for b in data)


def pstring(data):
    return bytes([len(data)]) + swapped(data)


def item(key, type_code, value):
    return pstring(key) + bytes([type_code]) + value


def prefs_file(sections):
    out = b""
    for _, body in sections:
        out += body
    end = 0
    for name, body in sections:
        end += len(body)
        out += pstring(name) + struct.pack(">i", end)
    return out


body = (item(b"prefPanel", 2, struct.pack(">i", 3)) + item(b"sendEvtLogRate", 5, struct.pack(">d", 3600.5))
        + item(b"checkvrsdate", 7, struct.pack(">d", 1.25e9)) + item(b"httpURL", 8, struct.pack(">h", 3) + swapped(b"abc"))
        + item(b"adminMode", 11, b"\x01") + item(b"tickerSounds", 20, struct.pack(">iii", 1, 7, -1)))
seed("PreviousPreferences", "complete.prf", prefs_file([(b"3.0.0", body)]))
seed("PreviousPreferences", "old-section.prf", prefs_file([(b"2.0.0", body), (b"other", item(b"x", 2, b"\0\0\0\1"))]))
seed("PreviousPreferences", "huge-date.prf", prefs_file([(b"3.0.0", item(b"prefPanel", 7, struct.pack(">d", 1e300)))]))
seed("PreviousPreferences", "short.prf", b"\0\0\0\0\0\0\0\3")

for name in sorted(os.listdir(os.path.join(RESOURCES, "en.lproj"))):
    if name.endswith(".strings"):
        seed("StringsTable", name, open(os.path.join(RESOURCES, "en.lproj", name), "rb").read()[:4096])
seed("StringsTable", "escapes.strings", '/* c */ "a\\tb" = "\\"q\\" \\u00e9";\n// line\nplain = word;\n"k" = "v"')

seed("BinaryStream", "mixed", bytes(range(16)) + struct.pack(">iqd", -7, 1 << 40, 1e300) + pstring(b"hello"))
seed("BinaryStream", "prefs", bytes([9, 1, 12, 7, 11, 4, 13, 14, 0, 6, 8, 10, 3, 5, 2, 9]) + prefs_file([(b"3.0.0", body)]))

seed("Rtf", "styles.rtf", b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\fnil\\fcharset0 Courier;}}"
     b"{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator Writer;}{\\stylesheet{\\s0 Normal;}}"
     b"\\pard\\plain\\qc\\f0\\fs24\\b Registered Event\\b0\\par\\pard\\cf1\\i caf\\'e9 \\u8364?\\i0\\tab x\\line y\\ul z\\ulnone\\par}")
seed("Rtf", "plain.rtf", b"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 one\\par two\\par}")
seed("Rtf", "nested.rtf", b"{\\rtf1" + b"{" * 40 + b"deep" + b"}" * 40 + b"}")
seed("Rtf", "binary.rtf", b"{\\rtf1{\\*\\pict\\bin4 \x00\x01\x02\x03}after\\uc2\\u20320??}")

SEP = b"\n====\n"
seed("DocumentPackage", "current", SEP.join([status.encode(), b"{\\rtf1\\ansi caf\\'e9 \\u8364?}",
                                             settings("CountDown", combo).encode()]))
seed("DocumentPackage", "previous", SEP.join([b"", b"", b"", b'<?xml version="1.0"?>\n<WINDOW><TITLE VALUE="Old"/><LEFT VALUE="12"/></WINDOW>',
                                              b"line {one}\rcaf\x8e\\\n"]))

shutil.rmtree(CORPUS, ignore_errors=True)
for target, files in seeds.items():
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    print("%-20s %d seeds" % (target, len(files)))

# --list and --cut on cookie files whose paths and sites hold control
# characters, C1 controls, invalid UTF-8, blanks, backslashes and very long
# names: every line is exactly as expected, nothing unsafe reaches the
# terminal, and undoing the escapes gives the bytes on disk back.
source "$(dirname "$0")/lib.sh" "$@"

export PROGRAM SANDBOX
python3 - <<'PYTHON'
import os, re, subprocess, sys

program, sandbox = os.environ["PROGRAM"], os.fsencode(os.environ["SANDBOX"])
drive = sandbox + b"/drive"
data = sandbox + b"/data"
os.makedirs(data)
config = os.path.join(os.environ["XDG_CONFIG_HOME"], "crumbsweep")
os.makedirs(config, exist_ok=True)
with open(os.path.join(config, "Crumbsweep.ini"), "wb") as ini:
    ini.write(b"[Drives]\nc=" + drive + b"\n")

def fail(message):
    sys.exit("FAIL: " + message)

long_site = b"x" * 4096 + b".com"
sites = [b"\x1b]0;owned\x07.com", b"nul\x00.org", b"csi\xc2\x9b31m.net", b"bad\xff\xfe.org",
         b"a b.com", b"back\\slash.org", "café.fr".encode(), long_site]
folders = {  # folder below c:\users -> what its name is written as
    b"esc\x1b[31m": b"esc\\x1b[31m",
    b"bel\x07": b"bel\\x07",
    b"c1\xc2\x85": b"c1\\xc2\\x85",
    b"bad\xff": b"bad\\xff",
    b"blank name": b"blank name",
    b"del\x7f": b"del\\x7f",
}
jar = b"".join(b"." + site + b"\tTRUE\t/\tFALSE\t0\tn\tv\n" for site in sites + sites[:2])
escaped_sites = (b"\\x1b]0;owned\\x07.com nul\\x00.org csi\\xc2\\x9b31m.net bad\\xff\\xfe.org "
                 b"a\\x20b.com back\\\\slash.org " + "café.fr".encode() + b" " + long_site)
paths = []
expected = []
for folder, written in folders.items():
    os.makedirs(drive + b"/users/" + folder)
    with open(drive + b"/users/" + folder + b"/cookies.txt", "wb") as f:
        f.write(jar)
    paths.append(b"c:\\users\\" + folder + b"\\cookies.txt")
    expected.append(b"cut\t" + drive + b"/users/" + written + b"/cookies.txt\t" + escaped_sites)
# A path of more than 4 KB (more than the system takes in one call), made one
# folder at a time.
deep = [b"d" * 250 + b"\x1b" + str(i).encode() for i in range(17)]
fd = os.open(drive + b"/users", os.O_RDONLY | os.O_DIRECTORY)
for name in deep:
    os.mkdir(name, dir_fd=fd)
    fd_next = os.open(name, os.O_RDONLY | os.O_DIRECTORY, dir_fd=fd)
    os.close(fd)
    fd = fd_next
with open(os.open(b"cookies.txt", os.O_WRONLY | os.O_CREAT, 0o600, dir_fd=fd), "wb") as f:
    f.write(b".deep.org\tTRUE\t/\tFALSE\t0\tn\tv\n")
os.close(fd)
paths.append(b"c:\\users\\" + b"\\".join(deep) + b"\\cookies.txt")
expected.append(b"cut\t" + drive + b"/users/" +
                b"/".join(name.replace(b"\x1b", b"\\x1b") for name in deep) +
                b"/cookies.txt\tdeep.org")
paths.append(b"c:\\USERS\\bel\x07\\gone\x1b.txt")
expected.append(b"missing\t" + drive + b"/users/bel\\x07/gone\\x1b.txt\t")
with open(data + b"/Paths.txt", "wb") as f:
    f.write(b"".join(path + b"\r\n" for path in paths))

def run(option):
    done = subprocess.run([program, option, "--data-folder", data], capture_output=True)
    if done.returncode != 0:
        fail(f"{option} ended with {done.returncode}: {done.stderr!r}")
    return done.stdout

def safe(output, what):
    # Only the tab between fields and the line feed ending each line.
    text = output.replace(b"\t", b"").replace(b"\n", b"")
    if re.search(rb"[\x00-\x1f\x7f]", text):
        fail(f"{what} let a control byte through: {output[:200]!r}")
    try:
        decoded = text.decode("utf-8")
    except UnicodeDecodeError as error:
        fail(f"{what} wrote invalid UTF-8: {error}")
    if re.search("[\x80-\x9f]", decoded):
        fail(f"{what} let a C1 control through")

def unescaped(field):
    out, i = bytearray(), 0
    while i < len(field):
        if field[i:i + 1] == b"\\":
            code = field[i + 1:i + 2]
            if code == b"x":
                out.append(int(field[i + 2:i + 4], 16))
                i += 4
                continue
            out += {b"t": b"\t", b"r": b"\r", b"n": b"\n", b"\\": b"\\"}[code]
            i += 2
        else:
            out.append(field[i])
            i += 1
    return bytes(out)

listed = run("--list")
safe(listed, "--list")
lines = listed.split(b"\n")
if lines != expected + [b""]:
    fail("--list printed\n" + "\n".join(repr(line) for line in lines))
for line in lines[:len(folders)]:
    state, path, site_field = line.split(b"\t")
    if not os.path.isfile(unescaped(path)):
        fail(f"the path of {line[:80]!r} does not give the file back")
    if [unescaped(site) for site in site_field.split(b" ")] != sites:
        fail(f"the sites of {line[:80]!r} do not give the stored sites back")

cut = subprocess.run([program, "--cut", "--data-folder", data], capture_output=True)
safe(cut.stdout, "--cut")
safe(cut.stderr, "--cut's stderr")
if cut.returncode != 0 or cut.stdout != listed + b"7 files deleted\n":
    fail(f"--cut ended with {cut.returncode} and printed {cut.stdout[-300:]!r}")
print("PASS: hostile paths and sites come out escaped, and their escapes undo")
PYTHON

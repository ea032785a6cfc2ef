"""A private desktop for talking to the game as a screen reader does.

Starts an X server (Xvfb), a session bus and the AT-SPI bus launcher, each
with its own sockets in a fresh directory, switches the desktop's
accessibility on (org.a11y.Status IsEnabled, which the launcher starts
false), and ends every process it started by its PID.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

DEADLINE = 30.0  # seconds; generous, only ever waited out on a failure


def wait_for(what, condition, deadline=DEADLINE, step=0.02):
    """Polls `condition` until it returns something true; fails after
    `deadline` seconds."""
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError("waited in vain for " + what)
        time.sleep(step)


BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={socket}</listen>
  <auth>EXTERNAL</auth>
  <servicedir>{services}</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def children(pid):
    out = []
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                out += [int(p) for p in f.read().split()]
    except OSError:
        pass
    return out


def descendants(pid):
    """The PIDs of a process's children, their children and so on, the
    deepest first."""
    out = []
    for child in children(pid):
        out += descendants(child) + [child]
    return out


def reaped(pid):
    """Waits for `pid` if it has ended and is ours; true once it is gone."""
    try:
        done, _ = os.waitpid(pid, os.WNOHANG)
        return done == pid
    except ChildProcessError:
        # Not ours: gone when /proc no longer has it, or only its parent
        # has yet to wait for it.
        try:
            with open("/proc/%d/stat" % pid) as f:
                return f.read().rsplit(")", 1)[1].split()[0] == "Z"
        except OSError:
            return True


class Session:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="velmor-a11y-")
        self.processes = []
        self.env = dict(os.environ)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "DISPLAY", "QT_QPA_PLATFORM", "QT_ACCESSIBILITY",
                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "NO_AT_BRIDGE"):
            self.env.pop(name, None)
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env["XDG_RUNTIME_DIR"] = runtime
        self.env["HOME"] = self.dir
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.dir, "config")
        self.env["XDG_DATA_HOME"] = os.path.join(self.dir, "data")
        self.env["XDG_CACHE_HOME"] = os.path.join(self.dir, "cache")
        self.env["LANG"] = self.env.get("LANG") or "C.UTF-8"
        # Settings from memory: no dconf service to start.
        self.env["GSETTINGS_BACKEND"] = "memory"

    def start(self, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env or self.env, **kwargs)
        self.processes.append(process)
        return process

    def __enter__(self):
        # The processes that the bus launcher's bus starts become ours when
        # their parents end, so that they are waited for here.
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_CHILD_SUBREAPER = 36
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        try:
            self._start_x()
            self._start_bus()
            self._start_atspi()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def _start_and_read(self, what, argv):
        """Starts a program that reports where it listens by writing one
        line to a pipe; `argv` takes the pipe's descriptor. Returns the line."""
        read, write = os.pipe()
        self.start(argv(write), pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            line = f.readline().strip()
        if not line:
            raise RuntimeError(what + " did not start")
        return line

    def _start_x(self):
        number = self._start_and_read("Xvfb", lambda fd: [
            "Xvfb", "-displayfd", str(fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
            "-auth", "/dev/null"])
        self.env["DISPLAY"] = ":" + number

    def _start_bus(self):
        # A bus that activates no services: every process here is started,
        # and ended, by this session.
        services = os.path.join(self.dir, "services")
        os.mkdir(services)
        config = os.path.join(self.dir, "bus.conf")
        with open(config, "w") as f:
            f.write(BUS_CONFIG.format(socket=os.path.join(self.dir, "bus"), services=services))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_and_read("dbus-daemon", lambda fd: [
            "dbus-daemon", "--config-file=" + config, "--nofork", "--nosyslog",
            "--print-address=" + str(fd)])

    def _start_atspi(self):
        self.launcher = self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                   stderr=subprocess.DEVNULL)
        # The launcher owns org.a11y.Bus once it has started the AT-SPI bus.
        wait_for("the AT-SPI bus", lambda: b"boolean true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.a11y.Bus"], env=self.env, capture_output=True).stdout)
        subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
             "string:IsEnabled", "variant:boolean:true"],
            env=self.env, check=True, capture_output=True)
        # pyatspi, imported after this, finds the bus through these.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
            os.environ[name] = self.env[name]

    def close(self):
        # First what was started on our behalf, by PID: the launcher's own
        # children (the AT-SPI bus) and what came to this process when its
        # parent ended (the AT-SPI registry that the bus starts); then what
        # this session started, the last first.
        launcher = getattr(self, "launcher", None)
        orphans = []
        if launcher is not None and launcher.poll() is None:
            orphans = descendants(launcher.pid)
        started = {p.pid for p in self.processes}
        orphans += [p for p in descendants(os.getpid()) if p not in started and p not in orphans]
        for pid in orphans:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes.clear()
        # Those whose parent ended first become ours to wait for (maybe a
        # moment after they end).
        for pid in orphans:
            wait_for("process %d to end" % pid, lambda: reaped(pid), deadline=10)
        for pid in descendants(os.getpid()):
            wait_for("process %d to end" % pid, lambda: reaped(pid), deadline=10)
        shutil.rmtree(self.dir, ignore_errors=True)

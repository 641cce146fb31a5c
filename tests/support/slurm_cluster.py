"""A private one-node Slurm cluster for a test, started as root in a scratch
folder and taken down completely (standard library only).

    with SlurmCluster() as cluster:
        subprocess.run(["sbatch", "--wait", "--array=0-5", script],
                       env=cluster.environment(), check=True)

Everything the cluster has is in its scratch folder: munge's key, socket,
pid, log and seed files, slurm.conf, the controller's state, the node's
spool, and both daemons' pid files and logs. Its ports are free ports found
when it starts, and its node is this machine under a name of its own, so that
two clusters run at once (ctest -j2) without meeting. The daemons run in the
foreground as this process's children; this process becomes the subreaper of
whatever they start (slurmstepd and the jobs), so that taking the cluster down
cancels every job and ends every process the cluster started before the
scratch folder goes.

No systemd is needed: munged runs with --force on its own socket; slurm.conf
names that socket (AuthInfo=socket=...), tracks jobs by process group
(proctrack/pgid) without cgroups (task/none), runs as root, and takes its node
line from `slurmd -C`.

`missing()` tells why a cluster cannot start here (not root, a package
missing); a test skips then, unless CI is set, where it fails.
"""
import ctypes
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

PROGRAMS = ["munged", "mungekey", "slurmctld", "slurmd", "sbatch", "squeue", "sinfo", "scancel",
            "scontrol"]
PACKAGES = "slurmctld slurmd slurm-client munge"
STARTUP_SECONDS = 60
SHUTDOWN_SECONDS = 30
PR_SET_CHILD_SUBREAPER = 36


def missing():
    """Why no cluster can start here, or None."""
    if os.geteuid() != 0:
        return "a private Slurm cluster needs root"
    absent = [p for p in PROGRAMS if shutil.which(p, path=os.environ.get("PATH", "") +
                                                  ":/usr/sbin:/sbin") is None]
    if absent:
        return f"{', '.join(absent)} missing (Debian packages {PACKAGES})"
    return None


def skip_or_fail(test_case):
    """Skips the test when no cluster can start here; in CI that is a failure."""
    reason = missing()
    if reason is None:
        return
    if os.environ.get("CI", "") not in ("", "false"):
        test_case.fail(f"{reason}: CI runs the Slurm tests (tools/install-packages test)")
    test_case.skipTest(reason)


def _tool(name):
    return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")


def _free_ports(count):
    sockets = []
    try:
        for _ in range(count):
            s = socket.socket()
            s.bind(("127.0.0.1", 0))
            sockets.append(s)
        return [s.getsockname()[1] for s in sockets]
    finally:
        for s in sockets:
            s.close()


def _node_line(name):
    """This machine's resources as slurmd finds them, under the node's name."""
    found = subprocess.run([_tool("slurmd"), "-C"], capture_output=True, text=True, check=True)
    words = found.stdout.splitlines()[0].split()
    resources = [w for w in words if not w.startswith("NodeName=")]
    return " ".join([f"NodeName={name}", "NodeHostname=" + socket.gethostname(),
                     "NodeAddr=127.0.0.1"] + resources + ["State=UNKNOWN"])


class SlurmCluster:
    """A one-node cluster, up between __enter__ and __exit__."""

    def __init__(self, scratch_parent=None):
        self.scratch_parent = scratch_parent
        self.folder = None
        self.conf = None
        self._daemons = []
        self.start_seconds = None
        self.stop_seconds = None

    # --- what a test uses ------------------------------------------------------
    def environment(self, base=None):
        """The environment for Slurm's commands: SLURM_CONF names this cluster."""
        env = dict(os.environ if base is None else base)
        env["SLURM_CONF"] = self.conf
        return env

    def run(self, *command, check=True, timeout=60):
        """Runs a Slurm command on this cluster and returns its standard output."""
        done = subprocess.run(list(command), env=self.environment(), capture_output=True,
                              text=True, timeout=timeout)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} ended with {done.returncode}: "
                               f"{done.stderr.strip()}\n{self.logs()}")
        return done.stdout

    def jobs(self):
        """The job ids squeue still shows, as strings."""
        return self.run("squeue", "-h", "-o", "%i").split()

    def logs(self):
        """The daemons' logs, for a failure's message."""
        parts = []
        for name in ("munged.log", "slurmctld.log", "slurmd.log"):
            path = os.path.join(self.folder, name) if self.folder else None
            if path and os.path.exists(path):
                with open(path, errors="replace") as f:
                    text = f.read()
                parts.append(f"--- {name} (last 40 lines)\n" + "\n".join(text.splitlines()[-40:]))
        return "\n".join(parts)

    # --- starting and stopping ------------------------------------------------
    def __enter__(self):
        started = time.monotonic()
        # Orphans of the daemons (slurmstepd, the jobs) come back to us.
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.folder = tempfile.mkdtemp(prefix="slurm-cluster-", dir=self.scratch_parent)
        os.chmod(self.folder, 0o755)
        try:
            self._start_munge()
            self._write_conf()
            self._start(["slurmctld", "-D", "-i", "-f", self.conf])
            self._start(["slurmd", "-D", "-f", self.conf, "-N", self.node])
            self._wait_until_idle()
        except BaseException:
            self._stop()
            raise
        self.start_seconds = time.monotonic() - started
        return self

    def __exit__(self, *_):
        started = time.monotonic()
        self._stop()
        self.stop_seconds = time.monotonic() - started
        return False

    def _path(self, name):
        return os.path.join(self.folder, name)

    def _start(self, command, **options):
        log = open(self._path(os.path.basename(command[0]) + ".out"), "wb")
        # The cluster's folder in their environment marks the daemons, and
        # what they start, as this cluster's.
        env = dict(os.environ, PROBE_SLURM_CLUSTER=self.folder)
        process = subprocess.Popen([_tool(command[0])] + command[1:], stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT, env=env, **options)
        log.close()
        self._daemons.append(process)
        return process

    def _start_munge(self):
        self.munge_socket = self._path("munge.socket")
        key = self._path("munge.key")
        subprocess.run([_tool("mungekey"), "--create", "--keyfile", key], check=True,
                       capture_output=True)
        os.chmod(key, 0o600)
        self._start(["munged", "--foreground", "--force", "--key-file", key,
                     "--socket", self.munge_socket, "--pid-file", self._path("munged.pid"),
                     "--log-file", self._path("munged.log"), "--seed-file",
                     self._path("munged.seed")])
        self._wait_for(lambda: os.path.exists(self.munge_socket), "munged's socket")

    def _write_conf(self):
        controller_port, node_port = _free_ports(2)
        # The node's name is the cluster's own, so that two clusters on this
        # machine never take each other's node.
        tag = os.path.basename(self.folder).replace("slurm-cluster-", "").replace("_", "")
        self.node = f"probe{tag}".lower()
        for folder in ("state", "spool"):
            os.makedirs(self._path(folder))
        lines = [
            f"ClusterName=c{tag.lower()}",
            f"SlurmctldHost={socket.gethostname()}(127.0.0.1)",
            f"SlurmctldPort={controller_port}",
            f"SlurmdPort={node_port}",
            "SlurmUser=root",
            "SlurmdUser=root",
            "AuthType=auth/munge",
            "CredType=cred/munge",
            f"AuthInfo=socket={self.munge_socket}",
            f"StateSaveLocation={self._path('state')}",
            f"SlurmdSpoolDir={self._path('spool')}",
            f"SlurmctldPidFile={self._path('slurmctld.pid')}",
            f"SlurmdPidFile={self._path('slurmd.pid')}",
            f"SlurmctldLogFile={self._path('slurmctld.log')}",
            f"SlurmdLogFile={self._path('slurmd.log')}",
            "ProctrackType=proctrack/pgid",
            "TaskPlugin=task/none",
            "JobAcctGatherType=jobacct_gather/none",
            "AccountingStorageType=accounting_storage/none",
            "JobCompType=jobcomp/none",
            "MpiDefault=none",
            "SchedulerType=sched/builtin",
            "SelectType=select/cons_tres",
            "SelectTypeParameters=CR_Core",
            "ReturnToService=2",
            "MailProg=/bin/true",
            # Jobs end promptly when cancelled, and ended jobs leave the queue.
            "KillWait=2",
            "MinJobAge=2",
            "SlurmctldTimeout=10",
            "SlurmdTimeout=10",
            _node_line(self.node),
            f"PartitionName=all Nodes={self.node} Default=YES MaxTime=INFINITE State=UP",
        ]
        self.conf = self._path("slurm.conf")
        with open(self.conf, "w") as f:
            f.write("\n".join(lines) + "\n")

    def _wait_for(self, ready, what, seconds=STARTUP_SECONDS):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            for daemon in self._daemons:
                if daemon.poll() is not None:
                    raise RuntimeError(f"{daemon.args[0]} ended with {daemon.returncode} while "
                                       f"waiting for {what}\n{self.logs()}")
            if ready():
                return
            time.sleep(0.1)
        raise RuntimeError(f"no {what} after {seconds} s\n{self.logs()}")

    def _wait_until_idle(self):
        def idle():
            done = subprocess.run([_tool("sinfo"), "-h", "-N", "-o", "%T"],
                                  env=self.environment(), capture_output=True, text=True)
            return done.returncode == 0 and done.stdout.strip() == "idle"
        self._wait_for(idle, "idle node")

    def _stop(self):
        if self.conf and os.path.exists(self.conf) and self._daemons:
            subprocess.run([_tool("scancel"), "--full", "--user", "root"],
                           env=self.environment(), capture_output=True, timeout=30)
            deadline = time.monotonic() + SHUTDOWN_SECONDS
            while time.monotonic() < deadline:
                listed = subprocess.run([_tool("squeue"), "-h", "-o", "%i"],
                                        env=self.environment(), capture_output=True, text=True)
                if listed.returncode != 0 or not listed.stdout.strip():
                    break
                time.sleep(0.2)
        # The node, then the controller, then munge.
        for daemon in reversed(self._daemons):
            if daemon.poll() is None:
                daemon.send_signal(signal.SIGTERM)
                try:
                    daemon.wait(timeout=SHUTDOWN_SECONDS)
                except subprocess.TimeoutExpired:
                    daemon.kill()
                    daemon.wait()
        self._daemons = []
        _end_orphans(self.folder)
        if self.folder:
            shutil.rmtree(self.folder, ignore_errors=True)


def _children(folder):
    """This process's children that the cluster in `folder` started: their
    environment names the folder (the daemons' own mark, or SLURM_CONF)."""
    me = str(os.getpid())
    mark = folder.encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] != me:
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if mark in f.read():
                    found.append(int(entry))
        except OSError:
            pass
    return found


def _end_orphans(folder):
    """Ends whatever the cluster's daemons left behind (it came back to this
    process as subreaper) and reaps it: SIGTERM, then SIGKILL after a grace."""
    deadline = time.monotonic() + 5
    sig = signal.SIGTERM
    while True:
        children = _children(folder)
        if not children:
            return
        for pid in children:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        time.sleep(0.1)
        for pid in children:
            try:
                os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                pass
        if time.monotonic() > deadline:
            sig = signal.SIGKILL

#!/usr/bin/env python3
"""The private one-node Slurm cluster that the kit's Slurm tests start
(tests/support/slurm_cluster.py): an array runs every task, a cancelled array
leaves no task, process or queue entry behind, two clusters run at once
without meeting, and taking a cluster down leaves nothing.

    slurm_cluster_test.py [Group]   (Array, Cancel, TwoAtOnce; all by default)
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import slurm_cluster  # noqa: E402
from slurm_cluster import SlurmCluster  # noqa: E402


def write_script(folder, name, body):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)
    return path


def processes_mentioning(text):
    """Processes whose command line holds `text` (its words joined by NUL)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                if text.encode() in f.read():
                    found.append(int(entry))
        except OSError:
            pass
    return found


def wait_until(condition, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return
        time.sleep(0.2)
    raise AssertionError(f"no {what} after {seconds} s")


class ClusterTest(unittest.TestCase):
    def setUp(self):
        slurm_cluster.skip_or_fail(self)

    def report(self, cluster):
        print(f"\n  cluster up in {cluster.start_seconds:.2f} s, down in "
              f"{cluster.stop_seconds:.2f} s", file=sys.stderr)
        self.assertFalse(os.path.exists(cluster.folder), "the scratch folder is left")
        self.assertEqual(processes_mentioning(cluster.folder), [], "a daemon is left")


class Array(ClusterTest):
    def test_every_task_of_an_array_runs(self):
        with SlurmCluster() as cluster:
            out = os.path.join(cluster.folder, "out")
            os.makedirs(out)
            script = write_script(cluster.folder, "task.sh",
                                  f'echo "$SLURM_ARRAY_TASK_ID" > "{out}/$SLURM_ARRAY_TASK_ID"\n')
            cluster.run("sbatch", "--wait", "--array=0-5", "--output=/dev/null", script,
                        timeout=120)
            self.assertEqual(sorted(os.listdir(out)), [str(i) for i in range(6)])
            for i in range(6):
                with open(os.path.join(out, str(i))) as f:
                    self.assertEqual(f.read(), f"{i}\n")
            self.assertEqual(cluster.jobs(), [])
        self.report(cluster)


class Cancel(ClusterTest):
    def test_a_cancelled_array_leaves_nothing(self):
        with SlurmCluster() as cluster:
            started = os.path.join(cluster.folder, "started")
            os.makedirs(started)
            script = write_script(cluster.folder, "long.sh",
                                  f'touch "{started}/$SLURM_ARRAY_TASK_ID"\nexec sleep 600\n')
            job = cluster.run("sbatch", "--parsable", "--array=0-19", "--output=/dev/null",
                              script).strip()
            wait_until(lambda: len(os.listdir(started)) >= 2, 60, "running task")
            self.assertNotEqual(processes_mentioning("sleep\0" "600"), [])
            cluster.run("scancel", job)
            wait_until(lambda: cluster.jobs() == [], 60, "empty queue")
            wait_until(lambda: processes_mentioning("sleep\0" "600") == [], 30, "end of the tasks")
            # The controller no longer knows the job once it has aged out.
            shown = cluster.run("scontrol", "show", "job", job, check=False)
            self.assertNotIn("JobState=RUNNING", shown)
            self.assertNotIn("JobState=PENDING", shown)
        self.report(cluster)


class TwoAtOnce(ClusterTest):
    def test_two_clusters_never_meet(self):
        with SlurmCluster() as first, SlurmCluster() as second:
            self.assertNotEqual(first.conf, second.conf)
            jobs = {}
            for cluster in (first, second):
                script = write_script(cluster.folder, "wait.sh", "exec sleep 600\n")
                jobs[cluster.folder] = cluster.run("sbatch", "--parsable", "--output=/dev/null",
                                                   script).strip()
            for cluster in (first, second):
                # Each queue shows its own job only: job ids start at 1 in both.
                self.assertEqual(cluster.jobs(), [jobs[cluster.folder]])
                self.assertEqual(cluster.run("sinfo", "-h", "-o", "%N").split(),
                                 [cluster.node])
            out = os.path.join(second.folder, "done")
            script = write_script(second.folder, "one.sh", f'echo done > "{out}"\n')
            second.run("sbatch", "--wait", "--output=/dev/null", "--oversubscribe", script,
                       timeout=120)
            self.assertTrue(os.path.exists(out))
        self.report(first)
        self.report(second)


if __name__ == "__main__":
    groups = {"Array": Array, "Cancel": Cancel, "TwoAtOnce": TwoAtOnce}
    wanted = sys.argv[1:] or list(groups)
    suite = unittest.TestSuite(unittest.defaultTestLoader.loadTestsFromTestCase(groups[name])
                               for name in wanted)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)

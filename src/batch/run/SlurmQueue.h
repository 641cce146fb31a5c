#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace probe {

// The Slurm commands the batch runs, as found.
struct SlurmTools {
  std::string sbatch;
  std::string squeue;
  std::string scancel;
};

// A submitted job array as Slurm's queue shows it, asked through squeue on
// the cluster that the environment names. squeue's answers go to files in
// `scratch`, which is read back.
class SlurmQueue {
 public:
  SlurmQueue(SlurmTools tools, std::string job, std::filesystem::path scratch)
      : tools_(std::move(tools)), job_(std::move(job)), scratch_(std::move(scratch)) {}

  // Asks squeue once: true while some task of the job is still waiting,
  // running or ending; false once every task has ended or the job is gone
  // from the queue. Nothing when squeue failed (`failure()` says how), or
  // when a signal came and `interruptible`. Every task seen ended is noted
  // with its state (see ended()).
  std::optional<bool> ask(bool interruptible);
  // squeue's message of its last failure.
  const std::string& failure() const { return failure_; }
  // The tasks seen ended, by their number in the array, with the state they
  // ended in: COMPLETED, FAILED, CANCELLED, TIMEOUT ...
  const std::map<std::size_t, std::string>& ended() const { return ended_; }

  // Has scancel cancel every task of the job; false, with `failure()`
  // telling why, when it cannot.
  bool cancel();

 private:
  SlurmTools tools_;
  std::string job_;
  std::filesystem::path scratch_;
  std::string failure_;
  std::map<std::size_t, std::string> ended_;
};

// What a Slurm command wrote on its standard error (in `file`), on one line.
std::string slurmMessage(const std::filesystem::path& file);

}  // namespace probe

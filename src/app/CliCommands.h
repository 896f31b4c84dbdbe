// The commands of the `mergefort` command line; each returns the process exit code.
#pragma once

#include "app/Cli.h"

namespace mergefort {

int RunPlayCommand(const CommandLine& line, const CliContext& context);
int RunSimCommand(const CommandLine& line, const CliContext& context);
int RunRunCommand(const CommandLine& line, const CliContext& context);
int RunScreenshotCommand(const CommandLine& line, const CliContext& context);
int RunTablesCliCommand(const CommandLine& line, const CliContext& context);
int RunSaveCommand(const CommandLine& line, const CliContext& context);

}  // namespace mergefort

// The hall tool's commands, with code of their own.

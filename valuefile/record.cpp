// Replaced by the value file record.

# Start-up only.

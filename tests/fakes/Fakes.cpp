// Fakes of the browser, the clock and the timers for the core tests live here.

"""Shared by the kill tests: hands out `kills` kills to the workers, one thread each, and prints the
progress as it goes. A worker's one_kill() runs one round and returns a fault's text or None."""
import threading
import time


def run_kills(workers, kills, name, report_every):
    """Returns the faults found and the monotonic time the rounds started."""
    lock = threading.Lock()
    done, faults, start = 0, [], time.monotonic()

    def run(worker):
        nonlocal done
        while True:
            with lock:
                if done >= kills:
                    return
                done += 1
                number = done
            fault = worker.one_kill()
            with lock:
                if fault:
                    faults.append(f"kill {number} in {worker.folder}: {fault}")
                    print(f"{name}: FAULT {faults[-1]}", flush=True)
                if number % report_every == 0 or number == kills:
                    elapsed = time.monotonic() - start
                    left = elapsed / number * (kills - number)
                    print(f"{name}: {number}/{kills} kills, {len(faults)} faults, "
                          f"{elapsed:.0f} s so far, about {left:.0f} s left", flush=True)

    threads = [threading.Thread(target=run, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    return faults, start

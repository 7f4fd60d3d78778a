/* Watches a program's window appear on an X server from outside the process:
 *
 *   window_startup [--seconds S] [--idle S] [--region X,Y,W,H] -- PROGRAM [ARGS...]
 *
 * Starts PROGRAM, waits for its first top-level window to be mapped, then reads
 * the window's pixels back as fast as the server allows for S seconds (default
 * 2.5) and notes when they change: the first paint (the first picture that is not
 * one flat colour) and every change inside REGION (window coordinates, e.g. where
 * some labels sit). With --idle, it then stops reading pixels and measures the
 * process's own CPU time over that many seconds (from /proc). Finally it ends the
 * program (SIGTERM) and prints one JSON line: milliseconds from the start of the
 * process, the peak resident memory (getrusage of the child, kB) and the idle
 * CPU share in percent of one core. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

static uint64_t fnv(const unsigned char *p, size_t n, uint64_t h) {
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

static int uniform(XImage *im) {
  unsigned long first = XGetPixel(im, 0, 0);
  for (int y = 0; y < im->height; y += 3)
    for (int x = 0; x < im->width; x += 3)
      if (XGetPixel(im, x, y) != first) return 0;
  return 1;
}

static uint64_t region_hash(XImage *im, int rx, int ry, int rw, int rh) {
  uint64_t h = 14695981039346656037ULL;
  for (int y = ry; y < ry + rh && y < im->height; y++) {
    if (rx >= im->width) break;
    int w = rx + rw > im->width ? im->width - rx : rw;
    h = fnv((unsigned char *)im->data + (size_t)y * im->bytes_per_line + (size_t)rx * (im->bits_per_pixel / 8),
            (size_t)w * (im->bits_per_pixel / 8), h);
  }
  return h;
}

static long proc_cpu_ticks(pid_t pid) {
  char path[64], buf[4096];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE *f = fopen(path, "r");
  if (!f) return -1;
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  char *p = strrchr(buf, ')');
  if (!p) return -1;
  unsigned long utime = 0, stime = 0;
  /* after ")": state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime */
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return (long)(utime + stime);
}

int main(int argc, char **argv) {
  double seconds = 2.5, idle = 0;
  int rx = 0, ry = 0, rw = 0, rh = 0, i = 1;
  for (; i < argc && strcmp(argv[i], "--") != 0; i++) {
    if (!strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = atof(argv[++i]);
    else if (!strcmp(argv[i], "--idle") && i + 1 < argc) idle = atof(argv[++i]);
    else if (!strcmp(argv[i], "--region") && i + 1 < argc) sscanf(argv[++i], "%d,%d,%d,%d", &rx, &ry, &rw, &rh);
    else { fprintf(stderr, "unknown argument %s\n", argv[i]); return 2; }
  }
  if (i + 1 >= argc) {
    fprintf(stderr, "usage: %s [--seconds S] [--idle S] [--region X,Y,W,H] -- PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) { fprintf(stderr, "cannot open display\n"); return 2; }
  Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);

  double t0 = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(dpy));
    execvp(argv[i + 1], argv + i + 1);
    _exit(127);
  }

  /* The first top-level window the program maps. */
  Window win = 0;
  double t_map = -1;
  while (!win && now_ms() - t0 < 10000) {
    if (!XPending(dpy)) {
      struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
      poll(&p, 1, 5);
      if (waitpid(pid, NULL, WNOHANG) == pid) { fprintf(stderr, "program ended before mapping a window\n"); return 1; }
      continue;
    }
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type == MapNotify && !e.xmap.override_redirect) {
      win = e.xmap.window;
      t_map = now_ms() - t0;
    }
  }
  if (!win) { kill(pid, SIGTERM); fprintf(stderr, "no window within 10 s\n"); return 1; }

  double t_first = -1;
  double changes[256];
  int n_changes = 0;
  uint64_t last_region = 0;
  int have_region = 0;
  XWindowAttributes wa;
  while (now_ms() - t0 < seconds * 1e3) {
    if (!XGetWindowAttributes(dpy, win, &wa)) break;
    XImage *im = XGetImage(dpy, win, 0, 0, wa.width, wa.height, AllPlanes, ZPixmap);
    double t = now_ms() - t0;
    if (!im) { usleep(1000); continue; }
    if (t_first < 0 && !uniform(im)) t_first = t;
    if (t_first >= 0 && rw > 0) {
      uint64_t h = region_hash(im, rx, ry, rw, rh);
      if (!have_region || h != last_region) {
        if (have_region && n_changes < 256) changes[n_changes++] = t;
        last_region = h;
        have_region = 1;
      }
    }
    XDestroyImage(im);
    while (XPending(dpy)) { XEvent e; XNextEvent(dpy, &e); }
  }

  double idle_pct = -1;
  if (idle > 0) {
    long hz = sysconf(_SC_CLK_TCK);
    long c0 = proc_cpu_ticks(pid);
    double w0 = now_ms();
    while (now_ms() - w0 < idle * 1e3) {
      usleep(100000);
      while (XPending(dpy)) { XEvent e; XNextEvent(dpy, &e); }
    }
    long c1 = proc_cpu_ticks(pid);
    double w1 = now_ms();
    if (c0 >= 0 && c1 >= 0) idle_pct = 100.0 * (double)(c1 - c0) / hz / ((w1 - w0) / 1e3);
  }

  kill(pid, SIGTERM);
  int status;
  struct rusage ru;
  wait4(pid, &status, 0, &ru);
  printf("{\"map_ms\":%.1f,\"first_paint_ms\":%.1f,\"region_changes_ms\":[", t_map, t_first);
  for (int k = 0; k < n_changes; k++) printf("%s%.1f", k ? "," : "", changes[k]);
  printf("],\"maxrss_kb\":%ld,\"idle_cpu_percent\":%.3f}\n", ru.ru_maxrss, idle_pct);
  XCloseDisplay(dpy);
  return 0;
}
